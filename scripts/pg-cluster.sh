#!/usr/bin/env bash
# A private PostgreSQL cluster for the tests, in a folder of its own and
# reached only through a Unix socket in that folder (no port is taken).
#
#   pg-cluster.sh start INFO   starts one and writes its connection string
#                              into the file INFO;
#   pg-cluster.sh stop INFO    stops the cluster INFO names and removes it.
#
# Starting never fails: where no server can be made (PostgreSQL missing, no
# unprivileged user to run it as) INFO is left out and the tests that need a
# server say why they skip. The server refuses to run as root; as root it
# runs as the user "postgres" (or "nobody").
set -u
acao=${1:-}
info=${2:-}
if [ -z "$acao" ] || [ -z "$info" ]; then
  echo "uso: $0 start|stop ARQUIVO_INFO" >&2
  exit 2
fi

bindir=""
for d in $(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V -r); do
  if [ -x "$d/initdb" ] && [ -x "$d/pg_ctl" ]; then bindir=$d; break; fi
done
if [ -z "$bindir" ] && command -v initdb >/dev/null 2>&1; then
  bindir=$(dirname "$(command -v initdb)")
fi

como() { # runs a command as the cluster's owner
  if [ "$(id -u)" -eq 0 ]; then
    runuser -u "$dono" -- "$@"
  else
    "$@"
  fi
}

case "$acao" in
start)
  rm -f "$info"
  if [ -z "$bindir" ]; then
    echo "PostgreSQL não está instalado: os testes no servidor serão pulados." >&2
    exit 0
  fi
  dono=$(id -un)
  if [ "$(id -u)" -eq 0 ]; then
    dono=""
    for u in postgres nobody; do
      if id "$u" >/dev/null 2>&1; then dono=$u; break; fi
    done
    if [ -z "$dono" ] || ! command -v runuser >/dev/null 2>&1; then
      echo "Não há usuário sem privilégios para o servidor: os testes no servidor serão pulados." >&2
      exit 0
    fi
  fi
  pasta=$(mktemp -d /tmp/qorpg.XXXXXX)
  chmod 755 "$pasta"
  [ "$(id -u)" -eq 0 ] && chown "$dono" "$pasta"
  if ! como "$bindir/initdb" -D "$pasta/dados" -U qor --auth=trust -E UTF8 --locale=C >"$pasta/initdb.log" 2>&1; then
    echo "initdb falhou (os testes no servidor serão pulados):" >&2
    cat "$pasta/initdb.log" >&2
    rm -rf "$pasta"
    exit 0
  fi
  # Only the socket, fsync off: a throw-away cluster needs no durability.
  if ! como "$bindir/pg_ctl" -D "$pasta/dados" -l "$pasta/servidor.log" -w -t 60 \
      -o "-c listen_addresses='' -k $pasta -c fsync=off -c synchronous_commit=off -c full_page_writes=off -c max_connections=60" \
      start >/dev/null 2>&1; then
    echo "O servidor de teste não iniciou (os testes no servidor serão pulados):" >&2
    cat "$pasta/servidor.log" >&2
    rm -rf "$pasta"
    exit 0
  fi
  printf 'Provider=QPSQL;Host=%s;Port=5432;Data Source=postgres;User ID=qor\n%s\n%s\n%s\n' \
    "$pasta" "$pasta" "$dono" "$bindir" >"$info"
  echo "Servidor de teste em $pasta"
  ;;
stop)
  [ -f "$info" ] || exit 0
  pasta=$(sed -n 2p "$info")
  dono=$(sed -n 3p "$info")
  bindir=$(sed -n 4p "$info")
  if [ -n "$pasta" ] && [ -d "$pasta/dados" ]; then
    como "$bindir/pg_ctl" -D "$pasta/dados" -m immediate -w stop >/dev/null 2>&1
    rm -rf "$pasta"
  fi
  rm -f "$info"
  ;;
*)
  echo "uso: $0 start|stop ARQUIVO_INFO" >&2
  exit 2
  ;;
esac
exit 0
