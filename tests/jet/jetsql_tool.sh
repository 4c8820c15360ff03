#!/usr/bin/env bash
# The jetsql tool as a developer uses it: translate, run against a file, refuse bad input.
set -u
tool=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail() { echo "FALHOU: $*"; exit 1; }

out=$(echo "SELECT TOP 2 a & 'x' FROM T WHERE d = #03/2014#" | "$tool") || fail "tradução devolveu erro"
grep -q "2014-03-01" <<<"$out" || fail "literal de data não traduzido: $out"
grep -qi "LIMIT 2" <<<"$out" || fail "TOP não traduzido: $out"

sqlite3 "$dir/t.db" "CREATE TABLE T (k INTEGER, nome TEXT COLLATE NOCASE); INSERT INTO T VALUES (1,'um'),(2,'Dois');"
out=$(echo "SELECT k, UCASE(nome) AS N FROM T WHERE nome = 'DOIS'" | "$tool" --db "$dir/t.db") || fail "execução devolveu erro"
[ "$out" = "$(printf 'k\tN\n2\tDOIS')" ] || fail "linhas inesperadas: $out"

out=$(echo "SELECT k FROM T WHERE nome = :Nome" | "$tool" --db "$dir/t.db" --param "Nome=um") || fail "parâmetro devolveu erro"
[ "$out" = "$(printf 'k\n1')" ] || fail "parâmetro não aplicado: $out"

if echo "SELECT FROM WHERE" | "$tool" >"$dir/err" 2>&1; then fail "instrução ilegível aceita"; fi
grep -q "SELECT FROM WHERE" "$dir/err" || fail "o erro não cita a instrução: $(cat "$dir/err")"
if echo "SELECT x FROM Inexistente" | "$tool" --db "$dir/t.db" >/dev/null 2>&1; then fail "tabela inexistente aceita"; fi
# On the test server, when ctest started one: the same statements give the same rows.
info=${2:-}
if [ -n "$info" ] && [ -f "$info" ]; then
  cs=$(head -1 "$info")
  printf 'CREATE TABLE jetsql_t (k INTEGER, nome TEXT(20))\n;\nINSERT INTO jetsql_t VALUES (1, \x27um\x27)\n;\nINSERT INTO jetsql_t VALUES (2, \x27Dois\x27)\n' \
    | "$tool" --db "$cs" >/dev/null || fail "tabela não criada no servidor"
  out=$(echo "SELECT k, UCASE(nome) AS N FROM jetsql_t WHERE nome = 'DOIS'" | "$tool" --db "$cs") || fail "execução no servidor devolveu erro"
  [ "$out" = "$(printf 'k\tN\n2\tDOIS')" ] || fail "linhas inesperadas no servidor: $out"
  out=$(echo "SELECT k FROM jetsql_t WHERE nome = :Nome" | "$tool" --db "$cs" --param "Nome=UM") || fail "parâmetro no servidor devolveu erro"
  [ "$out" = "$(printf 'k\n1')" ] || fail "parâmetro não aplicado no servidor: $out"
  echo "DROP TABLE jetsql_t" | "$tool" --db "$cs" >/dev/null
else
  echo "sem servidor PostgreSQL de teste: casos do servidor pulados"
fi
echo "1 passed, 0 failed"
