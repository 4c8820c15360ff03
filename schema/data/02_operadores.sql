-- The comparison operators of the rule catalogue: six for value and
-- alert rules, "N" and its negation "NN" for condition rules. Their
-- display texts come with the reference-table refresh.
INSERT INTO OPERADORES (opCodigo) VALUES ('='), ('<'), ('>'), ('<='), ('>='), ('<>'), ('N'), ('NN');
