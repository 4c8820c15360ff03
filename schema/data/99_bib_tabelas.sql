-- Catalogue rows for every table of the schema that the data files above did
-- not list: a table keyed by month is monthly, one keyed by quarter is
-- quarterly, one without company is fixed reference data, and a company table
-- holding one row per field (cmpID, vdrValor) is a field-row value table.
-- Runs last, so it sees every table of every domain file.
INSERT INTO bib_Tabelas (tabNome, tabFixa, tabMensal, tabTrimestral, TABSUPERNORMAL)
SELECT m.name,
       CASE WHEN EXISTS (SELECT 1 FROM pragma_table_info(m.name) c WHERE c.name = 'entCodigo' COLLATE NOCASE)
              OR EXISTS (SELECT 1 FROM pragma_table_info(m.name) c WHERE c.name IN ('mrfMesAno', 'dtrTrimestre') COLLATE NOCASE)
              OR m.name = 'CONSTS' COLLATE NOCASE
            THEN 0 ELSE -1 END,
       CASE WHEN EXISTS (SELECT 1 FROM pragma_table_info(m.name) c WHERE c.name = 'mrfMesAno' COLLATE NOCASE)
              OR m.name COLLATE NOCASE IN ('CONSTS', 'ProcessosZORPA', 'Planos', 'PlanosCNPJ', 'PlanosCNPJEFBEN', 'Fundos', 'Imoveis',
                            'Periodo', 'RessegEventuais', 'PlanoIndices', 'EntidadesOpinCadastrais', 'PlanosPromocao',
                            'AtoSocietarioProcesso', 'Organogramas')
            THEN -1 ELSE 0 END,
       CASE WHEN EXISTS (SELECT 1 FROM pragma_table_info(m.name) c WHERE c.name = 'dtrTrimestre' COLLATE NOCASE)
             AND NOT EXISTS (SELECT 1 FROM pragma_table_info(m.name) c WHERE c.name = 'mrfMesAno' COLLATE NOCASE)
            THEN -1 ELSE 0 END,
       CASE WHEN EXISTS (SELECT 1 FROM pragma_table_info(m.name) c WHERE c.name = 'cmpID' COLLATE NOCASE)
             AND EXISTS (SELECT 1 FROM pragma_table_info(m.name) c WHERE c.name = 'vdrValor' COLLATE NOCASE)
             AND EXISTS (SELECT 1 FROM pragma_table_info(m.name) c WHERE c.name = 'entCodigo' COLLATE NOCASE)
            THEN -1 ELSE 0 END
FROM sqlite_master m
WHERE m.type = 'table' AND m.name NOT LIKE 'sqlite_%'
  AND NOT EXISTS (SELECT 1 FROM bib_Tabelas b WHERE b.tabNome = m.name COLLATE NOCASE);
