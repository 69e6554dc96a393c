#!/usr/bin/env bash
# A self-signed certificate for serving the page over https on a local network (service workers
# for offline play and the screen's wake lock exist only on secure pages): made with Debian's
# openssl for this machine's own addresses, kept in DIR (build/web/tls), the key readable by its
# owner only. Each phone trusts it once (see the README). Made again when an address changes.
#
# Usage: web/make-cert.sh DIR
set -euo pipefail
dir="$1"
mkdir -p "$dir"
chmod 700 "$dir"
mapfile -t addrs < <(hostname -I 2>/dev/null | tr ' ' '\n' | grep -E '^[0-9.]+$' | grep -v '^127\.' || true)
san="DNS:localhost,IP:127.0.0.1"
for a in "${addrs[@]}"; do san="$san,IP:$a"; done
if [ -f "$dir/cert.pem" ] && [ -f "$dir/key.pem" ] && [ "$(cat "$dir/san" 2>/dev/null)" = "$san" ]; then
  exit 0
fi
umask 077
openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -days 825 \
  -subj "/CN=Ironshift on $(hostname)" -addext "subjectAltName=$san" \
  -keyout "$dir/key.pem" -out "$dir/cert.pem" 2>/dev/null
echo "$san" >"$dir/san"
chmod 600 "$dir/key.pem"
chmod 644 "$dir/cert.pem"
echo "web: a certificate for $san in $dir/cert.pem"
