-- The comparison operators of the rule catalogue: six for value and
-- alert rules, "N" and its negation "NN" for condition rules. The failure
-- descriptions put the operator's words between the two operands
-- ("Ativo total igual a Passivo total"); the reference-table refresh may
-- bring other words.
INSERT INTO OPERADORES (opCodigo, OPTEXTO, OPTEXTOIMP) VALUES
  ('=', 'igual a', 'igual a'),
  ('<', 'menor que', 'menor que'),
  ('>', 'maior que', 'maior que'),
  ('<=', 'menor ou igual a', 'menor ou igual a'),
  ('>=', 'maior ou igual a', 'maior ou igual a'),
  ('<>', 'diferente de', 'diferente de'),
  ('N', 'existe', 'existe'),
  ('NN', 'não existe', 'não existe');
