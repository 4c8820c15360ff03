CREATE TABLE bib_defCampos (cmpId INTEGER, quaId INTEGER, cmpTituloResumido VARCHAR(60) COLLATE NOCASE);
CREATE TABLE VigenciaCampos (cmpId INTEGER, cmpNumero INTEGER, vgcInicioVigencia DATE, vgcFimVigencia DATE);
CREATE TABLE Valores (entCodigo VARCHAR(5) COLLATE NOCASE, mrfMesAno DATE, grupo VARCHAR(2) COLLATE NOCASE, ramo VARCHAR(30) COLLATE NOCASE, cmpId INTEGER, vdrValor REAL);
CREATE TABLE Entidades (entCodigo VARCHAR(5) COLLATE NOCASE, mrfMesAno DATE, entNome VARCHAR(80) COLLATE NOCASE);
INSERT INTO bib_defCampos VALUES (101, 16, 'Prêmios Emitidos'), (102, 16, 'Prêmio d''Ouro'), (103, 16, 'Fora de vigência'), (104, 17, 'Outro quadro');
INSERT INTO VigenciaCampos VALUES (101, 2, '2000-01-01', '2100-12-01'), (102, 1, '2000-01-01', '2100-12-01'), (103, 3, '2000-01-01', '2010-12-01'), (104, 1, '2000-01-01', '2100-12-01');
INSERT INTO Valores VALUES ('12345', '2017-03-01', '01', 'Auto', 101, 10), ('12345', '2017-03-01', '01', 'Auto', 102, 5), ('12345', '2017-03-01', '02', 'Vida', 101, 7), ('12345', '2017-03-01', '01', 'Auto', 103, 99), ('12345', '2017-03-01', '03', 'Zero', 101, 0), ('12345', '2017-03-01', '02', 'Vida', 104, 50), ('12345', '2017-03-01', '00', 'D''Água', 101, 1.5), ('12345', '2017-02-01', '01', 'Auto', 101, 1000);
INSERT INTO Entidades VALUES ('12345', '2017-03-01', 'Companhia de Seguros Exemplo');
