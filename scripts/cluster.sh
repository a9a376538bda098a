#!/usr/bin/env bash
# Runs a deployment on this machine as it would run on several: three
# marrowick-server processes on one PostgreSQL database behind nginx, which
# terminates TLS with a self-signed certificate made for the run. Writes the
# game's settings for it, then runs COMMAND (the game, the driver, a load
# tool) or, without one, waits until interrupted; everything it started is
# stopped and its folder removed at the end, however it ends.
#
#   scripts/cluster.sh [--postgres URL] [--port PORT] [--server PROGRAM] [-- COMMAND [ARGUMENTS...]]
#
# Without --postgres it runs inside scripts/with-postgres.sh, on a throwaway
# cluster. nginx listens on 127.0.0.1: PORT the game server, PORT+1 the
# account network, PORT+2 static storage, all https (default PORT 8443), and
# PORT+3 the game server over plain http, for load tools that speak no TLS.
# COMMAND finds the game's settings in MARROWICK_CLUSTER_SETTINGS and the
# certificate it must trust in MARROWICK_CLUSTER_CA.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${MARROWICK_BUILD_DIR:-$here/build}

url=
port=8443
server=$build/server/marrowick-server
while (($#)); do
  case $1 in
  --postgres) url=$2; shift 2 ;;
  --port) port=$2; shift 2 ;;
  --server) server=$2; shift 2 ;;
  --) shift; break ;;
  *) echo "usage: $0 [--postgres URL] [--port PORT] [--server PROGRAM] [-- COMMAND...]" >&2; exit 2 ;;
  esac
done
if [[ -z $url && -z ${MARROWICK_TEST_POSTGRES_URL:-} ]]; then
  exec "$here/scripts/with-postgres.sh" "$0" --port "$port" --server "$server" -- "$@"
fi
url=${url:-$MARROWICK_TEST_POSTGRES_URL}
nginx=$(command -v nginx || echo /usr/sbin/nginx)
if [[ ! -x $nginx ]]; then
  echo "cluster: no nginx (apt-get install nginx)" >&2
  exit 1
fi

dir=$(mktemp -d "${TMPDIR:-/tmp}/marrowick-cluster-XXXXXX")
chmod 700 "$dir"
pids=()
stop() {
  [[ -f $dir/nginx.pid ]] && "$nginx" -p "$dir" -c "$dir/nginx.conf" -s quit 2>/dev/null || true
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
  rm -rf "$dir"
}
trap stop EXIT
trap 'exit 130' INT TERM

free_port() {
  python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'
}

# The certificate names the address the game dials; the game trusts it through TLS_CA_FILE only.
openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -days 7 -subj "/CN=marrowick local" \
  -addext "subjectAltName=IP:127.0.0.1,DNS:localhost" -keyout "$dir/key.pem" -out "$dir/cert.pem" 2>/dev/null

# One cipher key for the servers and the game, made for the run.
cipher_key=$(python3 -c 'import secrets, string
pick = lambda chars, n: "".join(secrets.choice(chars) for _ in range(n))
print(pick(string.ascii_uppercase, 3) + "-" + pick(string.ascii_uppercase, 2) + "-" + pick(string.digits, 2))')

declare -a game_ports account_ports static_ports
for i in 0 1 2; do
  game_ports[i]=$(free_port)
  account_ports[i]=$(free_port)
  static_ports[i]=$(free_port)
done
for i in 0 1 2; do
  cat >"$dir/server-$i.json" <<JSON
{
  "storage": "postgresql",
  "database": {"url": "$url", "connections": 8},
  "dataDir": "$dir/server-$i",
  "cipherKey": "$cipher_key",
  "game": {"host": "127.0.0.1", "port": ${game_ports[i]}, "trustForwardedFor": true,
           "accountNetworkUrl": "http://127.0.0.1:${account_ports[0]}"},
  "account": {"host": "127.0.0.1", "port": ${account_ports[i]}, "trustForwardedFor": true},
  "static": {"host": "127.0.0.1", "port": ${static_ports[i]}}
}
JSON
  chmod 600 "$dir/server-$i.json"
done
for i in 0 1 2; do
  "$server" --settings "$dir/server-$i.json" >"$dir/server-$i.log" 2>&1 &
  pids+=($!)
done

upstream() { # NAME PORT...
  echo "  upstream $1 {"
  shift
  for p in "$@"; do echo "    server 127.0.0.1:$p max_fails=1 fail_timeout=2s;"; done
  echo "    keepalive 64;"
  echo "  }"
}
tls_server() { # PORT UPSTREAM
  cat <<CONF
  server {
    listen 127.0.0.1:$1 ssl;
    ssl_certificate $dir/cert.pem;
    ssl_certificate_key $dir/key.pem;
    location / { proxy_pass http://$2; }
  }
CONF
}
mkdir -p "$dir/nginx-temp"
if [[ $(id -u) -eq 0 ]]; then
  # nginx's workers run as nobody: they may pass through the folder and write their buffers only.
  chmod 711 "$dir"
  chown nobody "$dir/nginx-temp"
fi
cat >"$dir/nginx.conf" <<CONF
worker_processes 2;
worker_rlimit_nofile 16384;
pid $dir/nginx.pid;
error_log $dir/nginx-error.log warn;
events { worker_connections 8192; }
http {
  access_log off;
  client_body_temp_path $dir/nginx-temp/body;
  proxy_temp_path $dir/nginx-temp/proxy;
  fastcgi_temp_path $dir/nginx-temp/fastcgi;
  uwsgi_temp_path $dir/nginx-temp/uwsgi;
  scgi_temp_path $dir/nginx-temp/scgi;
  # Slow clients wait in nginx, not in a server's worker: the request is passed on once it is whole.
  client_header_timeout 10s;
  client_body_timeout 20s;
  send_timeout 10s;
  keepalive_timeout 75s;
  keepalive_requests 100000;
  client_max_body_size 1m;
  proxy_http_version 1.1;
  proxy_set_header Connection "";
  proxy_set_header Host \$host;
  # The address the server counts sign-ins and creations by: the one nginx saw, never the client's own header.
  proxy_set_header X-Forwarded-For \$remote_addr;
  proxy_connect_timeout 2s;
  proxy_read_timeout 30s;
  # A request goes to another process only when none of it was sent (POSTs are never repeated).
  proxy_next_upstream error timeout;
$(upstream game "${game_ports[@]}")
$(upstream account "${account_ports[@]}")
$(upstream static "${static_ports[@]}")
$(tls_server "$port" game)
$(tls_server $((port + 1)) account)
$(tls_server $((port + 2)) static)
  server {
    listen 127.0.0.1:$((port + 3));
    location / { proxy_pass http://game; }
  }
}
CONF
"$nginx" -p "$dir" -c "$dir/nginx.conf" -t -q
"$nginx" -p "$dir" -c "$dir/nginx.conf"

for i in 0 1 2; do
  for _ in $(seq 1 300); do
    curl -fsS -o /dev/null "http://127.0.0.1:${game_ports[i]}/health" 2>/dev/null && break
    if ! kill -0 "${pids[i]}" 2>/dev/null; then
      echo "cluster: server $i did not start:" >&2
      cat "$dir/server-$i.log" >&2
      exit 1
    fi
    sleep 0.1
  done
done
curl -fsS --cacert "$dir/cert.pem" -o /dev/null "https://127.0.0.1:$port/health"

cat >"$dir/game-settings.json" <<JSON
{
  "SERVER_URL": "https://127.0.0.1:$port",
  "VELUNE_NETWORK_URL": "https://127.0.0.1:$((port + 1))",
  "VERSION_URL": "https://127.0.0.1:$((port + 2))/version",
  "SKELETON_NAMES_URL": "https://127.0.0.1:$((port + 2))/skeleton-names.json",
  "WEB_SITE_URL": "https://127.0.0.1:$((port + 2))",
  "ENCRYPTION_KEY": "$cipher_key",
  "TLS_CA_FILE": "$dir/cert.pem"
}
JSON
chmod 600 "$dir/game-settings.json"
export MARROWICK_CLUSTER_SETTINGS=$dir/game-settings.json MARROWICK_CLUSTER_CA=$dir/cert.pem
echo "cluster: three servers (game ${game_ports[*]}) behind nginx on https://127.0.0.1:$port"
echo "cluster: the game's settings: $MARROWICK_CLUSTER_SETTINGS"
if (($#)); then
  status=0
  "$@" || status=$?
  exit "$status"
fi
echo "cluster: running until interrupted (Ctrl-C)"
while :; do
  sleep 3600 &
  wait $! || true
done
