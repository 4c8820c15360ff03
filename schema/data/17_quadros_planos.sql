-- Validity of the plan registers per market, so that the "Cadastros" items
-- of the plan windows show for the companies that keep such plans:
-- traditional pension (2) and the PGBL family (4) for pension companies,
-- individual life (212) and the VGBL family (226) for pension companies and
-- insurers, capitalisation plans (213) for capitalisation companies. Open
-- from 1900-01-01 to 2999-12-01 like the other items without a known start.
INSERT INTO QuadrosMercado (quaID, merCodigo, quaInicioVigencia, quaFimVigencia, quaOrdem) VALUES
  (2, 1, '1900-01-01', '2999-12-01', 2),
  (4, 1, '1900-01-01', '2999-12-01', 4),
  (212, 1, '1900-01-01', '2999-12-01', 212),
  (212, 2, '1900-01-01', '2999-12-01', 212),
  (226, 1, '1900-01-01', '2999-12-01', 226),
  (226, 2, '1900-01-01', '2999-12-01', 226),
  (213, 6, '1900-01-01', '2999-12-01', 213);
