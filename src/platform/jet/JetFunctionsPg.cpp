// The Jet functions of the translated statements as SQL functions of the
// server, in the schema qor_jet. They take their arguments as text (the
// writer casts them), as Jet's functions take variants, and give back the
// value the embedded engine's functions give: numbers, ISO date text, text.

#include "platform/jet/JetPg.h"

namespace qor::jet {

namespace {

// Statements separated by a line holding only ";;".
const char *const kSchema = R"SQL(
CREATE SCHEMA IF NOT EXISTS qor_jet
;;
CREATE EXTENSION IF NOT EXISTS citext
;;
DO $$ BEGIN
  IF NOT EXISTS (SELECT 1 FROM pg_type t JOIN pg_namespace n ON n.oid = t.typnamespace
                 WHERE n.nspname = 'qor_jet' AND t.typname = 'jet_date') THEN
    CREATE DOMAIN qor_jet.jet_date AS text;
    CREATE DOMAIN qor_jet.jet_datetime AS text;
    CREATE DOMAIN qor_jet.jet_boolean AS smallint;
    CREATE DOMAIN qor_jet.jet_memo AS citext;
  END IF;
END $$
;;
CREATE TABLE IF NOT EXISTS qor_jet.versao (numero integer NOT NULL)
;;
-- An older version's functions go first: a function whose result type
-- changed cannot be replaced in place. Nothing of the tables depends on them.
DO $$ DECLARE r record; BEGIN
  FOR r IN SELECT p.oid::regprocedure AS sig, p.prokind FROM pg_proc p JOIN pg_namespace n ON n.oid = p.pronamespace
           WHERE n.nspname = 'qor_jet' ORDER BY p.prokind = 'a' DESC LOOP
    IF r.prokind = 'a' THEN EXECUTE 'DROP AGGREGATE ' || r.sig::text; ELSE EXECUTE 'DROP FUNCTION ' || r.sig::text; END IF;
  END LOOP;
END $$
;;
CREATE OR REPLACE FUNCTION qor_jet.jet_erro(msg text) RETURNS double precision LANGUAGE plpgsql AS $$
BEGIN RAISE EXCEPTION '%', msg USING ERRCODE = '22023'; END $$
;;
-- A number read from text: plain ("12", "-3.5", "1e3") or Brazilian
-- ("1.234,56", "3,5"); Null when it is none.
CREATE OR REPLACE FUNCTION qor_jet.jet_numero(s text) RETURNS double precision LANGUAGE sql IMMUTABLE AS $$
SELECT CASE
  WHEN s IS NULL THEN NULL
  WHEN btrim(s) ~ '^[+-]?([0-9]+\.?[0-9]*|\.[0-9]+)([eE][+-]?[0-9]+)?$' THEN btrim(s)::double precision
  WHEN btrim(s) ~ '^[+-]?([0-9]{1,3}(\.[0-9]{3})+|[0-9]+)(,[0-9]*)?$'
    THEN replace(replace(btrim(s), '.', ''), ',', '.')::double precision
  ELSE NULL END $$
;;
-- The number Jet reads from a value, or the type error it raises.
CREATE OR REPLACE FUNCTION qor_jet.jet_n(s text, fn text) RETURNS double precision LANGUAGE sql IMMUTABLE AS $$
SELECT CASE WHEN s IS NULL THEN NULL
  ELSE coalesce(qor_jet.jet_numero(s), qor_jet.jet_erro('tipos incompatíveis em ' || fn || ': ' || s)) END $$
;;
CREATE OR REPLACE FUNCTION qor_jet.jet_num(x double precision) RETURNS double precision LANGUAGE sql IMMUTABLE AS $$ SELECT x $$
;;
CREATE OR REPLACE FUNCTION qor_jet.jet_num(x text) RETURNS double precision LANGUAGE sql IMMUTABLE AS $$ SELECT qor_jet.jet_numero(x) $$
;;
-- Banker's rounding, as Jet rounds.
CREATE OR REPLACE FUNCTION qor_jet.jet_bround(x double precision, casas integer DEFAULT 0) RETURNS double precision
LANGUAGE sql IMMUTABLE AS $$
SELECT CASE WHEN x IS NULL THEN NULL ELSE (
  SELECT (CASE WHEN abs(s - trunc(s)) = 0.5 THEN 2 * round(s / 2) ELSE round(s) END / (10::numeric ^ casas))::double precision
  FROM (SELECT x::numeric * (10::numeric ^ casas) AS s) v) END $$
;;
-- A value as Jet writes it in text: numbers with the decimal comma and up to
-- 15 significant digits, whole numbers without decimals, text as it is.
CREATE OR REPLACE FUNCTION qor_jet.jet_texto(x double precision) RETURNS text LANGUAGE sql IMMUTABLE AS $$
SELECT CASE WHEN x IS NULL THEN NULL WHEN x = trunc(x) AND abs(x) < 1e15 THEN trunc(x)::bigint::text
  ELSE replace(x::numeric::text, '.', ',') END $$
;;
CREATE OR REPLACE FUNCTION qor_jet.jet_texto(x text) RETURNS text LANGUAGE sql IMMUTABLE AS $$ SELECT x $$
;;
CREATE OR REPLACE FUNCTION qor_jet.jet_concat(VARIADIC p text[]) RETURNS text LANGUAGE sql IMMUTABLE AS $$
SELECT CASE WHEN num_nonnulls(VARIADIC p) = 0 THEN NULL ELSE array_to_string(p, '') END $$
;;
-- A date as the file stores it: ISO text, the time only when there is one.
CREATE OR REPLACE FUNCTION qor_jet.jet_iso(t timestamp) RETURNS text LANGUAGE sql IMMUTABLE AS $$
SELECT CASE WHEN t IS NULL THEN NULL WHEN t::time = time '00:00' THEN to_char(t, 'YYYY-MM-DD')
  ELSE to_char(t, 'YYYY-MM-DD HH24:MI:SS') END $$
;;
CREATE OR REPLACE FUNCTION qor_jet.jet_ts(s text) RETURNS timestamp LANGUAGE sql IMMUTABLE AS $$
SELECT CASE WHEN s IS NULL THEN NULL
  WHEN s ~ '^\s*[0-9]{4}-[0-9]{1,2}-[0-9]{1,2}' THEN btrim(s)::timestamp
  WHEN s ~ '^\s*[0-9]{1,2}/[0-9]{1,2}/[0-9]{4}' THEN to_timestamp(btrim(s), 'DD/MM/YYYY HH24:MI:SS')::timestamp
  ELSE qor_jet.jet_erro('data inválida: ' || s)::text::timestamp END $$
;;
CREATE OR REPLACE FUNCTION qor_jet.jet_plus(a double precision, b double precision) RETURNS double precision
LANGUAGE sql IMMUTABLE STRICT AS $$ SELECT a + b $$
;;
CREATE OR REPLACE FUNCTION qor_jet.jet_plus(a text, b double precision) RETURNS double precision
LANGUAGE sql IMMUTABLE STRICT AS $$ SELECT qor_jet.jet_n(a, '+') + b $$
;;
CREATE OR REPLACE FUNCTION qor_jet.jet_plus(a double precision, b text) RETURNS double precision
LANGUAGE sql IMMUTABLE STRICT AS $$ SELECT a + qor_jet.jet_n(b, '+') $$
;;
CREATE OR REPLACE FUNCTION qor_jet.jet_plus(a text, b text) RETURNS text
LANGUAGE sql IMMUTABLE STRICT AS $$ SELECT a || b $$
;;
CREATE OR REPLACE FUNCTION qor_jet.jet_plus(a qor_jet.jet_date, b double precision) RETURNS qor_jet.jet_date
LANGUAGE sql IMMUTABLE STRICT AS $$
SELECT qor_jet.jet_iso(qor_jet.jet_ts(a) + b * interval '1 day') $$
;;
CREATE OR REPLACE FUNCTION qor_jet.jet_plus(a qor_jet.jet_datetime, b double precision) RETURNS qor_jet.jet_datetime
LANGUAGE sql IMMUTABLE STRICT AS $$
SELECT qor_jet.jet_iso(qor_jet.jet_ts(a) + b * interval '1 day') $$
;;
CREATE OR REPLACE FUNCTION qor_jet.jet_minus(a double precision, b double precision) RETURNS double precision
LANGUAGE sql IMMUTABLE STRICT AS $$ SELECT a - b $$
;;
CREATE OR REPLACE FUNCTION qor_jet.jet_minus(a text, b double precision) RETURNS double precision
LANGUAGE sql IMMUTABLE STRICT AS $$ SELECT qor_jet.jet_n(a, '-') - b $$
;;
CREATE OR REPLACE FUNCTION qor_jet.jet_minus(a double precision, b text) RETURNS double precision
LANGUAGE sql IMMUTABLE STRICT AS $$ SELECT a - qor_jet.jet_n(b, '-') $$
;;
CREATE OR REPLACE FUNCTION qor_jet.jet_minus(a text, b text) RETURNS double precision
LANGUAGE sql IMMUTABLE STRICT AS $$
SELECT CASE WHEN qor_jet.jet_numero(a) IS NULL AND qor_jet.jet_numero(b) IS NULL
  THEN extract(epoch FROM qor_jet.jet_ts(a) - qor_jet.jet_ts(b)) / 86400
  ELSE qor_jet.jet_n(a, '-') - qor_jet.jet_n(b, '-') END $$
;;
CREATE OR REPLACE FUNCTION qor_jet.jet_minus(a qor_jet.jet_date, b double precision) RETURNS qor_jet.jet_date
LANGUAGE sql IMMUTABLE STRICT AS $$
SELECT qor_jet.jet_iso(qor_jet.jet_ts(a) - b * interval '1 day') $$
;;
CREATE OR REPLACE FUNCTION qor_jet.jet_minus(a qor_jet.jet_datetime, b double precision) RETURNS qor_jet.jet_datetime
LANGUAGE sql IMMUTABLE STRICT AS $$
SELECT qor_jet.jet_iso(qor_jet.jet_ts(a) - b * interval '1 day') $$
;;
CREATE OR REPLACE FUNCTION qor_jet.jet_idiv(a text, b text) RETURNS double precision LANGUAGE sql IMMUTABLE AS $$
SELECT CASE WHEN a IS NULL OR b IS NULL THEN NULL
  WHEN qor_jet.jet_bround(qor_jet.jet_n(b, '\')) = 0 THEN qor_jet.jet_erro('divisão por zero')
  ELSE trunc(qor_jet.jet_bround(qor_jet.jet_n(a, '\')) / qor_jet.jet_bround(qor_jet.jet_n(b, '\'))) END $$
;;
CREATE OR REPLACE FUNCTION qor_jet.jet_mod(a text, b text) RETURNS double precision LANGUAGE sql IMMUTABLE AS $$
SELECT CASE WHEN a IS NULL OR b IS NULL THEN NULL
  WHEN qor_jet.jet_bround(qor_jet.jet_n(b, 'Mod')) = 0 THEN qor_jet.jet_erro('divisão por zero')
  ELSE mod(qor_jet.jet_bround(qor_jet.jet_n(a, 'Mod'))::numeric, qor_jet.jet_bround(qor_jet.jet_n(b, 'Mod'))::numeric)::double precision END $$
;;
CREATE OR REPLACE FUNCTION qor_jet.jet_pow(a text, b text) RETURNS double precision LANGUAGE sql IMMUTABLE AS $$
SELECT power(qor_jet.jet_n(a, '^'), qor_jet.jet_n(b, '^')) $$
;;
-- Jet's LIKE: * ? # [set] [!set], without regard to case.
CREATE OR REPLACE FUNCTION qor_jet.jet_like(s text, p text) RETURNS boolean LANGUAGE sql IMMUTABLE AS $$
SELECT (s COLLATE "und-x-icu") ~* ('^' || (
  SELECT string_agg(CASE
      WHEN m[1] IS NOT NULL THEN '[' || CASE WHEN left(m[1], 1) = '!' THEN '^' || substr(m[1], 2) ELSE m[1] END || ']'
      WHEN m[2] = '*' THEN '.*' WHEN m[2] = '%' THEN '.*'
      WHEN m[2] = '?' THEN '.' WHEN m[2] = '_' THEN '.'
      WHEN m[2] = '#' THEN '[0-9]'
      ELSE regexp_replace(m[2], '([.^$+(){}|\\\[\]*?])', '\\\1', 'g') END, '' ORDER BY n)
  FROM regexp_matches(p, '\[([^]]*)\]|(.)', 'g') WITH ORDINALITY AS r(m, n)) || '$') $$
;;
CREATE OR REPLACE FUNCTION qor_jet.jet_mid(s text, ini text, n text DEFAULT NULL) RETURNS text LANGUAGE sql IMMUTABLE AS $$
SELECT CASE WHEN s IS NULL THEN NULL
  WHEN qor_jet.jet_n(ini, 'Mid') < 1 THEN qor_jet.jet_erro('argumento inválido em Mid: início ' || ini)::text
  WHEN n IS NULL THEN substr(s, qor_jet.jet_n(ini, 'Mid')::integer)
  WHEN qor_jet.jet_n(n, 'Mid') < 0 THEN qor_jet.jet_erro('argumento inválido em Mid: tamanho ' || n)::text
  ELSE substr(s, qor_jet.jet_n(ini, 'Mid')::integer, qor_jet.jet_n(n, 'Mid')::integer) END $$
;;
CREATE OR REPLACE FUNCTION qor_jet.jet_left(s text, n text) RETURNS text LANGUAGE sql IMMUTABLE AS $$
SELECT CASE WHEN qor_jet.jet_n(n, 'Left') < 0 THEN qor_jet.jet_erro('argumento inválido em Left')::text
  ELSE left(s, qor_jet.jet_n(n, 'Left')::integer) END $$
;;
CREATE OR REPLACE FUNCTION qor_jet.jet_right(s text, n text) RETURNS text LANGUAGE sql IMMUTABLE AS $$
SELECT CASE WHEN qor_jet.jet_n(n, 'Right') < 0 THEN qor_jet.jet_erro('argumento inválido em Right')::text
  ELSE right(s, qor_jet.jet_n(n, 'Right')::integer) END $$
;;
CREATE OR REPLACE FUNCTION qor_jet.jet_len(s text) RETURNS bigint LANGUAGE sql IMMUTABLE AS $$ SELECT length(s)::bigint $$
;;
CREATE OR REPLACE FUNCTION qor_jet.jet_instr(a text, b text) RETURNS bigint LANGUAGE sql IMMUTABLE AS $$
SELECT strpos(lower(a COLLATE "und-x-icu"), lower(b COLLATE "und-x-icu"))::bigint $$
;;
CREATE OR REPLACE FUNCTION qor_jet.jet_instr(ini text, a text, b text, modo text DEFAULT NULL) RETURNS bigint
LANGUAGE sql IMMUTABLE AS $$
SELECT CASE WHEN a IS NULL OR b IS NULL THEN NULL
  WHEN strpos(lower(substr(a, qor_jet.jet_n(ini, 'InStr')::integer)), lower(b)) = 0 THEN 0
  ELSE strpos(lower(substr(a, qor_jet.jet_n(ini, 'InStr')::integer)), lower(b)) + qor_jet.jet_n(ini, 'InStr')::bigint - 1 END $$
;;
CREATE OR REPLACE FUNCTION qor_jet.jet_ucase(s text) RETURNS text LANGUAGE sql IMMUTABLE AS $$ SELECT upper(s COLLATE "und-x-icu") $$
;;
CREATE OR REPLACE FUNCTION qor_jet.jet_lcase(s text) RETURNS text LANGUAGE sql IMMUTABLE AS $$ SELECT lower(s COLLATE "und-x-icu") $$
;;
CREATE OR REPLACE FUNCTION qor_jet.jet_trim(s text) RETURNS text LANGUAGE sql IMMUTABLE AS $$ SELECT btrim(s, ' ') $$
;;
CREATE OR REPLACE FUNCTION qor_jet.jet_ltrim(s text) RETURNS text LANGUAGE sql IMMUTABLE AS $$ SELECT ltrim(s, ' ') $$
;;
CREATE OR REPLACE FUNCTION qor_jet.jet_rtrim(s text) RETURNS text LANGUAGE sql IMMUTABLE AS $$ SELECT rtrim(s, ' ') $$
;;
CREATE OR REPLACE FUNCTION qor_jet.jet_int(x text) RETURNS double precision LANGUAGE sql IMMUTABLE AS $$
SELECT floor(qor_jet.jet_n(x, 'Int')) $$
;;
CREATE OR REPLACE FUNCTION qor_jet.jet_fix(x text) RETURNS double precision LANGUAGE sql IMMUTABLE AS $$
SELECT trunc(qor_jet.jet_n(x, 'Fix')) $$
;;
CREATE OR REPLACE FUNCTION qor_jet.jet_round(x text, casas text DEFAULT '0') RETURNS double precision LANGUAGE sql IMMUTABLE AS $$
SELECT qor_jet.jet_bround(qor_jet.jet_n(x, 'Round'), coalesce(qor_jet.jet_n(casas, 'Round'), 0)::integer) $$
;;
CREATE OR REPLACE FUNCTION qor_jet.jet_abs(x text) RETURNS double precision LANGUAGE sql IMMUTABLE AS $$
SELECT abs(qor_jet.jet_n(x, 'Abs')) $$
;;
CREATE OR REPLACE FUNCTION qor_jet.jet_sgn(x text) RETURNS bigint LANGUAGE sql IMMUTABLE AS $$
SELECT sign(qor_jet.jet_n(x, 'Sgn'))::bigint $$
;;
CREATE OR REPLACE FUNCTION qor_jet.jet_sqr(x text) RETURNS double precision LANGUAGE sql IMMUTABLE AS $$
SELECT sqrt(qor_jet.jet_n(x, 'Sqr')) $$
;;
CREATE OR REPLACE FUNCTION qor_jet.jet_val(x text) RETURNS double precision LANGUAGE sql IMMUTABLE AS $$
SELECT CASE WHEN x IS NULL THEN NULL
  ELSE coalesce(nullif(substring(replace(x, ' ', '') FROM '^[+-]?[0-9]*\.?[0-9]*(?:[eE][+-]?[0-9]+)?'), '')::double precision, 0) END $$
;;
CREATE OR REPLACE FUNCTION qor_jet.jet_cint(x text) RETURNS bigint LANGUAGE sql IMMUTABLE AS $$
SELECT qor_jet.jet_bround(qor_jet.jet_n(x, 'CInt'))::bigint $$
;;
CREATE OR REPLACE FUNCTION qor_jet.jet_clng(x text) RETURNS bigint LANGUAGE sql IMMUTABLE AS $$
SELECT qor_jet.jet_bround(qor_jet.jet_n(x, 'CLng'))::bigint $$
;;
CREATE OR REPLACE FUNCTION qor_jet.jet_cdbl(x text) RETURNS double precision LANGUAGE sql IMMUTABLE AS $$
SELECT qor_jet.jet_n(x, 'CDbl') $$
;;
CREATE OR REPLACE FUNCTION qor_jet.jet_csng(x text) RETURNS double precision LANGUAGE sql IMMUTABLE AS $$
SELECT qor_jet.jet_n(x, 'CSng')::real::double precision $$
;;
CREATE OR REPLACE FUNCTION qor_jet.jet_ccur(x text) RETURNS double precision LANGUAGE sql IMMUTABLE AS $$
SELECT qor_jet.jet_bround(qor_jet.jet_n(x, 'CCur'), 4) $$
;;
CREATE OR REPLACE FUNCTION qor_jet.jet_cstr(x text) RETURNS text LANGUAGE sql IMMUTABLE AS $$ SELECT x $$
;;
CREATE OR REPLACE FUNCTION qor_jet.jet_cdate(x text) RETURNS text LANGUAGE sql IMMUTABLE AS $$
SELECT qor_jet.jet_iso(qor_jet.jet_ts(x)) $$
;;
CREATE OR REPLACE FUNCTION qor_jet.jet_cbool(x text) RETURNS bigint LANGUAGE sql IMMUTABLE AS $$
SELECT CASE WHEN x IS NULL THEN NULL WHEN lower(x) = 'true' THEN -1 WHEN lower(x) = 'false' THEN 0
  WHEN qor_jet.jet_n(x, 'CBool') <> 0 THEN -1 ELSE 0 END $$
;;
CREATE OR REPLACE FUNCTION qor_jet.jet_year(d text) RETURNS bigint LANGUAGE sql IMMUTABLE AS $$
SELECT extract(year FROM qor_jet.jet_ts(d))::bigint $$
;;
CREATE OR REPLACE FUNCTION qor_jet.jet_month(d text) RETURNS bigint LANGUAGE sql IMMUTABLE AS $$
SELECT extract(month FROM qor_jet.jet_ts(d))::bigint $$
;;
CREATE OR REPLACE FUNCTION qor_jet.jet_day(d text) RETURNS bigint LANGUAGE sql IMMUTABLE AS $$
SELECT extract(day FROM qor_jet.jet_ts(d))::bigint $$
;;
CREATE OR REPLACE FUNCTION qor_jet.jet_hour(d text) RETURNS bigint LANGUAGE sql IMMUTABLE AS $$
SELECT extract(hour FROM qor_jet.jet_ts(d))::bigint $$
;;
CREATE OR REPLACE FUNCTION qor_jet.jet_minute(d text) RETURNS bigint LANGUAGE sql IMMUTABLE AS $$
SELECT extract(minute FROM qor_jet.jet_ts(d))::bigint $$
;;
CREATE OR REPLACE FUNCTION qor_jet.jet_second(d text) RETURNS bigint LANGUAGE sql IMMUTABLE AS $$
SELECT floor(extract(second FROM qor_jet.jet_ts(d)))::bigint $$
;;
CREATE OR REPLACE FUNCTION qor_jet.jet_weekday(d text, primeiro text DEFAULT '1') RETURNS bigint LANGUAGE sql IMMUTABLE AS $$
SELECT ((extract(dow FROM qor_jet.jet_ts(d))::bigint - (coalesce(qor_jet.jet_n(primeiro, 'Weekday'), 1)::bigint - 1) + 7) % 7) + 1 $$
;;
CREATE OR REPLACE FUNCTION qor_jet.jet_dateserial(a text, m text, d text) RETURNS text LANGUAGE sql IMMUTABLE AS $$
SELECT qor_jet.jet_iso(make_date(qor_jet.jet_n(a, 'DateSerial')::integer, 1, 1)
  + (qor_jet.jet_n(m, 'DateSerial')::integer - 1) * interval '1 month'
  + (qor_jet.jet_n(d, 'DateSerial')::integer - 1) * interval '1 day') $$
;;
CREATE OR REPLACE FUNCTION qor_jet.jet_intervalo(i text) RETURNS interval LANGUAGE sql IMMUTABLE AS $$
SELECT CASE lower(i) WHEN 'yyyy' THEN interval '1 year' WHEN 'q' THEN interval '3 months' WHEN 'm' THEN interval '1 month'
  WHEN 'y' THEN interval '1 day' WHEN 'd' THEN interval '1 day' WHEN 'w' THEN interval '1 day'
  WHEN 'ww' THEN interval '7 days' WHEN 'h' THEN interval '1 hour' WHEN 'n' THEN interval '1 minute'
  WHEN 's' THEN interval '1 second'
  ELSE qor_jet.jet_erro('intervalo inválido: ' || i)::text::interval END $$
;;
CREATE OR REPLACE FUNCTION qor_jet.jet_dateadd(i text, n text, d text) RETURNS text LANGUAGE sql IMMUTABLE AS $$
SELECT qor_jet.jet_iso(qor_jet.jet_ts(d) + trunc(qor_jet.jet_n(n, 'DateAdd')) * qor_jet.jet_intervalo(i)) $$
;;
CREATE OR REPLACE FUNCTION qor_jet.jet_datediff(i text, a text, b text, p1 text DEFAULT NULL, p2 text DEFAULT NULL)
RETURNS bigint LANGUAGE sql IMMUTABLE AS $$
SELECT CASE lower(i)
  WHEN 'yyyy' THEN extract(year FROM qor_jet.jet_ts(b)) - extract(year FROM qor_jet.jet_ts(a))
  WHEN 'q' THEN (extract(year FROM qor_jet.jet_ts(b)) * 4 + extract(quarter FROM qor_jet.jet_ts(b)))
              - (extract(year FROM qor_jet.jet_ts(a)) * 4 + extract(quarter FROM qor_jet.jet_ts(a)))
  WHEN 'm' THEN (extract(year FROM qor_jet.jet_ts(b)) * 12 + extract(month FROM qor_jet.jet_ts(b)))
              - (extract(year FROM qor_jet.jet_ts(a)) * 12 + extract(month FROM qor_jet.jet_ts(a)))
  WHEN 'd' THEN qor_jet.jet_ts(b)::date - qor_jet.jet_ts(a)::date
  WHEN 'y' THEN qor_jet.jet_ts(b)::date - qor_jet.jet_ts(a)::date
  WHEN 'w' THEN trunc((qor_jet.jet_ts(b)::date - qor_jet.jet_ts(a)::date) / 7.0)
  WHEN 'ww' THEN trunc((qor_jet.jet_ts(b)::date - qor_jet.jet_ts(a)::date) / 7.0)
  WHEN 'h' THEN trunc(extract(epoch FROM qor_jet.jet_ts(b) - qor_jet.jet_ts(a)) / 3600)
  WHEN 'n' THEN trunc(extract(epoch FROM qor_jet.jet_ts(b) - qor_jet.jet_ts(a)) / 60)
  WHEN 's' THEN extract(epoch FROM qor_jet.jet_ts(b) - qor_jet.jet_ts(a))
  ELSE qor_jet.jet_erro('intervalo inválido: ' || i) END::bigint $$
;;
CREATE OR REPLACE FUNCTION qor_jet.jet_datepart(i text, d text, p1 text DEFAULT NULL, p2 text DEFAULT NULL)
RETURNS bigint LANGUAGE sql IMMUTABLE AS $$
SELECT CASE lower(i)
  WHEN 'yyyy' THEN extract(year FROM qor_jet.jet_ts(d)) WHEN 'q' THEN extract(quarter FROM qor_jet.jet_ts(d))
  WHEN 'm' THEN extract(month FROM qor_jet.jet_ts(d)) WHEN 'y' THEN extract(doy FROM qor_jet.jet_ts(d))
  WHEN 'd' THEN extract(day FROM qor_jet.jet_ts(d)) WHEN 'w' THEN extract(dow FROM qor_jet.jet_ts(d)) + 1
  WHEN 'ww' THEN extract(week FROM qor_jet.jet_ts(d)) WHEN 'h' THEN extract(hour FROM qor_jet.jet_ts(d))
  WHEN 'n' THEN extract(minute FROM qor_jet.jet_ts(d)) WHEN 's' THEN floor(extract(second FROM qor_jet.jet_ts(d)))
  ELSE qor_jet.jet_erro('intervalo inválido: ' || i) END::bigint $$
;;
CREATE OR REPLACE FUNCTION qor_jet.jet_datevalue(d text) RETURNS text LANGUAGE sql IMMUTABLE AS $$
SELECT to_char(qor_jet.jet_ts(d), 'YYYY-MM-DD') $$
;;
CREATE OR REPLACE FUNCTION qor_jet.jet_now() RETURNS text LANGUAGE sql STABLE AS $$
SELECT to_char(localtimestamp, 'YYYY-MM-DD HH24:MI:SS') $$
;;
CREATE OR REPLACE FUNCTION qor_jet.jet_date() RETURNS text LANGUAGE sql STABLE AS $$
SELECT to_char(current_date, 'YYYY-MM-DD') $$
;;
-- Format with the patterns the statements use: dates (d, dd, m, mm, yy,
-- yyyy, hh, nn, ss and separators) and numbers ("0", "00", "0.00",
-- "#,##0.00").
CREATE OR REPLACE FUNCTION qor_jet.jet_format(x text, f text DEFAULT NULL) RETURNS text LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
  t timestamp;
  v double precision;
  out text := '';
  i integer := 1;
  tok text;
  larg integer;
  sufixo text;
BEGIN
  IF x IS NULL THEN RETURN NULL; END IF;
  IF f IS NULL OR f = '' THEN RETURN x; END IF;
  IF f ~ '^[#0,]*(\.[0#]+)?%?$' THEN
    v := qor_jet.jet_n(x, 'Format');
    IF right(f, 1) = '%' THEN
      v := v * 100;
      f := left(f, -1);
      sufixo := '%';
    END IF;
    larg := greatest(length(replace(replace(split_part(f, '.', 1), '#', ''), ',', '')), 1);
    out := to_char(v::numeric,
      'FM' || CASE WHEN position(',' IN f) > 0 THEN '999,999,999,999,990'
                   ELSE repeat('9', 18 - least(larg, 17)) || repeat('0', least(larg, 17)) END
      || CASE WHEN position('.' IN f) > 0 THEN '.' || translate(split_part(f, '.', 2), '#', '9') ELSE '' END);
    -- The decimal comma and the thousands point, as the program shows numbers.
    RETURN translate(out, ',.', '.,') || coalesce(sufixo, '');
  END IF;
  t := qor_jet.jet_ts(x);
  WHILE i <= length(f) LOOP
    tok := substring(f FROM i FOR 1);
    IF lower(tok) IN ('d', 'm', 'y', 'h', 'n', 's') THEN
      tok := substring(f FROM i) ;
      tok := substring(tok FROM '^(' || substring(f FROM i FOR 1) || '+)');
      out := out || CASE lower(tok)
        WHEN 'd' THEN extract(day FROM t)::text WHEN 'dd' THEN to_char(t, 'DD')
        WHEN 'm' THEN extract(month FROM t)::text WHEN 'mm' THEN to_char(t, 'MM')
        WHEN 'mmm' THEN (ARRAY['jan','fev','mar','abr','mai','jun','jul','ago','set','out','nov','dez'])[extract(month FROM t)]
        WHEN 'mmmm' THEN (ARRAY['janeiro','fevereiro','março','abril','maio','junho','julho','agosto','setembro',
                                'outubro','novembro','dezembro'])[extract(month FROM t)]
        WHEN 'yy' THEN to_char(t, 'YY') WHEN 'yyyy' THEN to_char(t, 'YYYY')
        WHEN 'h' THEN extract(hour FROM t)::text WHEN 'hh' THEN to_char(t, 'HH24')
        WHEN 'n' THEN extract(minute FROM t)::text WHEN 'nn' THEN to_char(t, 'MI')
        WHEN 's' THEN floor(extract(second FROM t))::text WHEN 'ss' THEN to_char(t, 'SS')
        ELSE tok END;
      i := i + length(tok);
    ELSE
      out := out || tok;
      i := i + 1;
    END IF;
  END LOOP;
  RETURN out;
END $$
;;
CREATE OR REPLACE FUNCTION qor_jet.jet_string(n text, c text) RETURNS text LANGUAGE sql IMMUTABLE AS $$
SELECT repeat(left(c, 1), qor_jet.jet_n(n, 'String')::integer) $$
;;
CREATE OR REPLACE FUNCTION qor_jet.jet_space(n text) RETURNS text LANGUAGE sql IMMUTABLE AS $$
SELECT repeat(' ', qor_jet.jet_n(n, 'Space')::integer) $$
;;
CREATE OR REPLACE FUNCTION qor_jet.jet_str(x text) RETURNS text LANGUAGE sql IMMUTABLE AS $$
SELECT CASE WHEN qor_jet.jet_n(x, 'Str') >= 0 THEN ' ' || qor_jet.jet_n(x, 'Str')::text ELSE qor_jet.jet_n(x, 'Str')::text END $$
;;
CREATE OR REPLACE FUNCTION qor_jet.jet_asc(s text) RETURNS bigint LANGUAGE sql IMMUTABLE AS $$ SELECT ascii(s)::bigint $$
;;
CREATE OR REPLACE FUNCTION qor_jet.jet_chr(n text) RETURNS text LANGUAGE sql IMMUTABLE AS $$
SELECT chr(qor_jet.jet_n(n, 'Chr')::integer) $$
;;
CREATE OR REPLACE FUNCTION qor_jet.jet_keep_first(a anyelement, b anyelement) RETURNS anyelement LANGUAGE sql IMMUTABLE STRICT AS $$ SELECT a $$
;;
CREATE OR REPLACE FUNCTION qor_jet.jet_keep_last(a anyelement, b anyelement) RETURNS anyelement LANGUAGE sql IMMUTABLE STRICT AS $$ SELECT b $$
;;
DROP AGGREGATE IF EXISTS qor_jet.jet_first(anyelement)
;;
CREATE AGGREGATE qor_jet.jet_first(anyelement) (SFUNC = qor_jet.jet_keep_first, STYPE = anyelement)
;;
DROP AGGREGATE IF EXISTS qor_jet.jet_last(anyelement)
;;
CREATE AGGREGATE qor_jet.jet_last(anyelement) (SFUNC = qor_jet.jet_keep_last, STYPE = anyelement)
)SQL";

} // namespace

// Builds the ordered list of SQL statements that install the qor_jet schema on the server: the
// schema, the citext extension, the Jet domains, the version table, a block that drops every
// function and aggregate already in qor_jet, and then the functions and the two aggregates.
// kSchema holds these as one text, and this function cuts it at each ";;" line and skips blank
// pieces. It then adds two statements that leave the version table holding kPostgresSchemaVersion
// as its one row. The caller has to run the list in its given order, because later statements use
// objects that earlier ones create.
QStringList postgresSchemaStatements()
{
    // Order here is the order in kSchema, and it matters. The drop block must run before any
    // CREATE OR REPLACE, or it would remove the new functions too. The domains must exist before
    // the jet_plus and jet_minus overloads that take jet_date and jet_datetime. Each SQL-language
    // body that calls another qor_jet function, such as jet_n calling jet_numero and jet_erro,
    // comes after that function, so the server can find it when it checks the body at creation.
    // jet_keep_first and jet_keep_last come before the aggregates that use them.
    QStringList out;
    // The text is decoded as UTF-8 because the error messages and month names in it hold accented
    // letters, such as "divisão por zero" and "março". Decoding it another way would send those
    // words to the server wrongly. The dollar-quoted bodies and the backslashes inside the raw
    // string literal reach the server unchanged, since the raw literal does no escaping.
    const QString text = QString::fromUtf8(kSchema);
    // A break is exactly newline, ";;", newline, so ";;" must stand alone on its line with no
    // spaces or carriage return beside it, or the two statements stay joined in one piece. The
    // dollar-quoted function bodies never hold such a line, so each DO block and each CREATE
    // FUNCTION stays whole. The bodies still hold plain semicolons, and the split leaves these
    // alone, which a split at every ";" could not do. For example, the piece for jet_numero turns
    // "1.234,56" into 1234.56: it drops the dots and then turns the comma into a point.
    for (const QString &s : text.split(QStringLiteral("\n;;\n"))) {
        // Trimming removes the newline that opens the raw string and the one before its closing
        // delimiter, along with any blank lines around a statement. The "--" comment lines that
        // come before some statements stay in their pieces, and the server ignores them. For
        // example, jet_bround rounds 2.5 to 2 and 3.5 to 4: when the scaled value lies exactly
        // halfway, it takes 2 * round(s / 2). jet_texto writes 2.5 as "2,5" and 3.0 as "3".
        const QString t = s.trimmed();
        // A piece left empty, as from two breaks in a row or a break at the very end, is dropped,
        // so no empty statement is sent. Every piece that remains is one complete statement. Among
        // them, jet_like turns the pattern "a[!b]*#" into "^a[^b].*[0-9]$" and matches it without
        // regard to case. Its escaping step puts a backslash before regex characters such as "."
        // and "+", so they match only themselves.
        if (!t.isEmpty())
            out.append(t);
    }
    // The version table is created with IF NOT EXISTS and so keeps its rows from earlier runs.
    // Clearing it first means the insert that follows leaves exactly one row, not one row for each
    // installation. The functions themselves are dropped and recreated on every run by the block
    // in kSchema. So this row records which set of functions is installed, and the domains and
    // tables stay as they were.
    out.append(QStringLiteral("DELETE FROM qor_jet.versao"));
    // The number is taken from kPostgresSchemaVersion and formatted into the statement, so it is
    // never passed as a bound value. The statement runs last, after every function and aggregate
    // statement before it, so the row is written only after the whole list ahead of it has run. A
    // failure partway through the list therefore stops before this row is written, as long as the
    // caller stops at the first error.
    out.append(QStringLiteral("INSERT INTO qor_jet.versao (numero) VALUES (%1)").arg(kPostgresSchemaVersion));
    // The list hands over every statement from kSchema in source order, followed by the two
    // version statements. The aggregates near the end use STRICT state functions and have no
    // initial state. As a result, jet_first gives the first non-null value it sees and jet_last
    // gives the last one, and a group holding only nulls gives null.
    return out;
}

} // namespace qor::jet
