-- Fields of the credit-risk quadros (parcel 1 of insurers, pension and
-- capitalisation companies, table ValoresCACred1) known by id with their
-- titles: the provision of each quadro and the credits it covers. Their
-- position in the quadro and their validity arrive with the reference-table
-- refresh; until then they are in force without limit.
INSERT INTO bib_DefCampos (cmpID, cmpTitulo, quaID, tabNome, cmpFormatacao, cmpObrigatorio, cmpGrupamento,
                           cmpReqVg, cmpCasasDecimais) VALUES
  (7367, 'Créditos referentes aos prêmios a receber de parcelas vencidas co-seguro aceito', 355, 'ValoresCACred1', 0, 0, 0, 0, 2),
  (7368, 'Créditos referentes aos sinistros a recuperar', 355, 'ValoresCACred1', 0, 0, 0, 0, 2),
  (7369, 'Créditos referentes às comissões e outros créditos a a recuperar', 355, 'ValoresCACred1', 0, 0, 0, 0, 2),
  (7370, 'Créditos a receber - transferência de carteira de seguros', 355, 'ValoresCACred1', 0, 0, 0, 0, 2),
  (7371, 'Créditos a receber - transferência de carteira de previdência complementar', 355, 'ValoresCACred1', 0, 0, 0, 0, 2),
  (7373, 'Créditos a receber - operações de repasse', 355, 'ValoresCACred1', 0, 0, 0, 0, 2),
  (7374, '(-) Provisão para risco de crédito', 355, 'ValoresCACred1', 0, 0, 0, 0, 2),
  (7375, 'Créditos referentes aos prêmios a receber de parcelas vencidas', 357, 'ValoresCACred1', 0, 0, 0, 0, 2),
  (7376, 'Créditos referentes aos sinistros a recuperar', 357, 'ValoresCACred1', 0, 0, 0, 0, 2),
  (7377, 'Créditos referentes às comissões e outros créditos a recuperar', 357, 'ValoresCACred1', 0, 0, 0, 0, 2),
  (7378, 'Prêmios de retrocessão diferidos', 357, 'ValoresCACred1', 0, 0, 0, 0, 2),
  (7380, '(-) Provisão para risco de crédito', 357, 'ValoresCACred1', 0, 0, 0, 0, 2),
  (7382, 'Créditos a receber - transferência de carteira de previdência complementar', 358, 'ValoresCACred1', 0, 0, 0, 0, 2),
  (7383, 'Créditos a receber - operações de repasse', 358, 'ValoresCACred1', 0, 0, 0, 0, 2),
  (7384, '(-) Provisão para risco de crédito', 358, 'ValoresCACred1', 0, 0, 0, 0, 2),
  (7385, 'Créditos a receber - transferência de carteira de capitalização', 359, 'ValoresCACred1', 0, 0, 0, 0, 2),
  (7386, '(-) Provisão para risco de crédito', 359, 'ValoresCACred1', 0, 0, 0, 0, 2);

INSERT INTO VigenciaCampos (cmpID, vgcInicioVigencia, vgcFimVigencia)
  SELECT cmpID, '1900-01-01', '2999-12-01' FROM bib_DefCampos WHERE cmpID BETWEEN 7367 AND 7386;
