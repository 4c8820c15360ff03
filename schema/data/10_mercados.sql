-- The markets. A company's market is the one whose prefix is the first
-- character of its code: 0 insurers, 1 pension entities (the two special
-- pension companies are 10065 and 10235), 2 capitalisation, 3 local and
-- 4 admitted reinsurers, 5 self-regulatory entities, 7 reinsurance brokers.
-- No code prefix is known for market 7.
INSERT INTO MERCADOS (MERCODIGO, MERPREFIXO, MERDESCRICAO) VALUES
  (1, '1', 'Previdência'),
  (2, '0', 'Seguros'),
  (3, '3', 'Resseguradores locais'),
  (4, '4', 'Resseguradores admitidos'),
  (5, '5', 'Entidades autorreguladoras'),
  (6, '2', 'Capitalização'),
  (7, NULL, NULL),
  (8, '7', 'Corretoras de resseguro');
