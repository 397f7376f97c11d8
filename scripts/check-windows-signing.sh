#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Proves the signing of the Windows build with a certificate authority made for this run (its
# keys never leave a temporary folder): every bad certificate, password or time-stamping service
# stops the signing with a message naming the problem and leaves the file as it was; then the
# whole build is made signed and time-stamped by a local RFC 3161 service, and every file is
# verified against that authority: the program, the one inside the ZIP, the installer, the MSI,
# and under Wine the installed program and the uninstaller. The unsigned build is put back
# afterwards.
# Usage: check-windows-signing.sh (after scripts/build-windows.sh)
set -euo pipefail
cd "$(dirname "$0")/.."
here=$PWD
. scripts/lib.sh
use_wine_prefix  # the prefix the installer checks take their copies of
work=$(mktemp -d)
tsa_pid="" silent_pid=""
cleanup() {
  [ -z "$tsa_pid" ] || kill "$tsa_pid" 2>/dev/null || true
  [ -z "$silent_pid" ] || kill "$silent_pid" 2>/dev/null || true
  # The unsigned build back where it was, so that nothing signed by a throw-away authority is
  # left to be shipped.
  if [ -d "$work/unsigned" ]; then
    rm -f build-windows/Lomivka-*-win64.*
    cp -a "$work/unsigned/." build-windows/
  fi
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "signing check: $*" >&2; exit 1; }

# A certificate authority, code-signing certificates from it (good, expired, for web servers
# only) and a time-stamping authority's certificate, all made now.
pki=$work/pki
mkdir -p "$pki/issued"
touch "$pki/index.txt"
cat > "$pki/ca.cnf" <<EOF
[ca]
default_ca = throwaway
[throwaway]
dir = $pki
database = $pki/index.txt
new_certs_dir = $pki/issued
certificate = $pki/ca.pem
private_key = $pki/ca.key
rand_serial = yes
default_md = sha256
policy = anything
unique_subject = no
copy_extensions = none
[anything]
commonName = supplied
[code_signing]
basicConstraints = critical, CA:false
keyUsage = critical, digitalSignature
extendedKeyUsage = codeSigning
[web_server]
basicConstraints = critical, CA:false
keyUsage = critical, digitalSignature
extendedKeyUsage = serverAuth
[time_stamping]
basicConstraints = critical, CA:false
keyUsage = critical, digitalSignature
extendedKeyUsage = critical, timeStamping
[tsa]
default_tsa = local
[local]
dir = $pki
serial = $pki/tsa.serial
signer_cert = $pki/tsa.pem
certs = $pki/ca.pem
signer_key = $pki/tsa.key
signer_digest = sha256
default_policy = 1.2.3.4.1
digests = sha256
accuracy = secs:1
ess_cert_id_chain = no
ess_cert_id_alg = sha256
EOF
echo 01 > "$pki/tsa.serial"
quiet() { "$@" >"$work/openssl.log" 2>&1 || { cat "$work/openssl.log" >&2; return 1; }; }
quiet openssl req -x509 -newkey rsa:2048 -nodes -keyout "$pki/ca.key" -out "$pki/ca.pem" -days 2 \
  -subj "/CN=Lomivka throw-away test CA" -addext "basicConstraints=critical,CA:true" \
  -addext "keyUsage=critical,keyCertSign,cRLSign"
issue() {  # name, extensions, openssl ca's validity options
  local name=$1 extensions=$2; shift 2
  quiet openssl req -newkey rsa:2048 -nodes -keyout "$pki/$name.key" -out "$pki/$name.csr" -subj "/CN=Lomivka test $name"
  quiet openssl ca -batch -config "$pki/ca.cnf" -extensions "$extensions" -in "$pki/$name.csr" -out "$pki/$name.pem" "$@"
}
issue publisher code_signing -days 2
issue expired code_signing -startdate 20200101000000Z -enddate 20200102000000Z
issue webserver web_server -days 2
issue tsa time_stamping -days 2
printf 'heslo pro zkoušku\n' > "$pki/password"
for name in publisher expired webserver; do
  quiet openssl pkcs12 -export -inkey "$pki/$name.key" -in "$pki/$name.pem" -certfile "$pki/ca.pem" \
    -passout "file:$pki/password" -out "$pki/$name.p12"
done
head -c 3000 /dev/urandom > "$pki/garbage.p12"

# The local time-stamping service: RFC 3161 over HTTP, answered by openssl ts.
cat > "$work/tsa.py" <<'EOF'
import http.server, subprocess, sys, tempfile, os
config = sys.argv[1]
class Handler(http.server.BaseHTTPRequestHandler):
    def do_POST(self):
        query = self.rfile.read(int(self.headers["Content-Length"]))
        with tempfile.TemporaryDirectory() as folder:
            path = os.path.join(folder, "query.tsq")
            with open(path, "wb") as f:
                f.write(query)
            reply = subprocess.run(["openssl", "ts", "-reply", "-config", config, "-queryfile", path],
                                   capture_output=True).stdout
        self.send_response(200 if reply else 500)
        self.send_header("Content-Type", "application/timestamp-reply")
        self.send_header("Content-Length", str(len(reply)))
        self.end_headers()
        self.wfile.write(reply)
    def log_message(self, *args):
        pass
server = http.server.HTTPServer(("127.0.0.1", 0), Handler)
print(server.server_address[1], flush=True)
server.serve_forever()
EOF
python3 "$work/tsa.py" "$pki/ca.cnf" > "$work/tsa.port" &
tsa_pid=$!
for _ in $(seq 50); do [ -s "$work/tsa.port" ] && break; sleep 0.1; done
tsa_url="http://127.0.0.1:$(cat "$work/tsa.port")/"
# A service that takes the connection and never answers.
python3 -c 'import socket,sys,time; s=socket.socket(); s.bind(("127.0.0.1",0)); s.listen(); print(s.getsockname()[1], flush=True); time.sleep(600)' > "$work/silent.port" &
silent_pid=$!
for _ in $(seq 50); do [ -s "$work/silent.port" ] && break; sleep 0.1; done

# A small Windows program to sign.
printf 'int main(void) { return 0; }\n' > "$work/small.c"
x86_64-w64-mingw32-gcc-posix -s -o "$work/small.exe" "$work/small.c"

# Each bad input: what is set, and what the message must say.
good=(LOMIVKA_SIGN_PKCS12="$pki/publisher.p12" LOMIVKA_SIGN_PASSWORD_FILE="$pki/password")
cases=(
  "missing PKCS#12|does not exist|LOMIVKA_SIGN_PKCS12=$pki/none.p12"
  "not a PKCS#12 file|is not a PKCS#12 file|LOMIVKA_SIGN_PKCS12=$pki/garbage.p12"
  "wrong password|wrong password|LOMIVKA_SIGN_PKCS12=$pki/publisher.p12 LOMIVKA_SIGN_PASSWORD=wrong"
  "unreadable password file|password file .* cannot be read|LOMIVKA_SIGN_PKCS12=$pki/publisher.p12 LOMIVKA_SIGN_PASSWORD_FILE=$pki/none"
  "expired certificate|expired on|LOMIVKA_SIGN_PKCS12=$pki/expired.p12 LOMIVKA_SIGN_PASSWORD_FILE=$pki/password"
  "not for code signing|is not for code signing|LOMIVKA_SIGN_PKCS12=$pki/webserver.p12 LOMIVKA_SIGN_PASSWORD_FILE=$pki/password"
  "silent time-stamping service|did not answer|${good[*]} LOMIVKA_SIGN_TIMEOUT=5 LOMIVKA_SIGN_TIMESTAMP_URL=http://127.0.0.1:$(cat "$work/silent.port")/"
  "no time-stamping service|did not answer|${good[*]} LOMIVKA_SIGN_TIMESTAMP_URL=http://127.0.0.1:9/"
)
if [ "$(id -u)" -ne 0 ]; then
  cp "$pki/publisher.p12" "$pki/locked.p12" && chmod 000 "$pki/locked.p12"
  cases+=("unreadable PKCS#12|cannot be read|LOMIVKA_SIGN_PKCS12=$pki/locked.p12")
fi
for entry in "${cases[@]}"; do
  IFS='|' read -r name expected settings <<<"$entry"
  mkdir -p "$work/case" && cp "$work/small.exe" "$work/case/small.exe"
  # shellcheck disable=SC2086  # the settings are words
  if env $settings timeout 120 bash scripts/authenticode.sh sign "$work/case/small.exe" 2>"$work/case.err"; then
    fail "$name: signed anyway"
  fi
  grep -Eq "$expected" "$work/case.err" || fail "$name: the message does not say '$expected': $(cat "$work/case.err")"
  cmp -s "$work/small.exe" "$work/case/small.exe" || fail "$name: the file was changed"
  [ "$(ls -A "$work/case")" = small.exe ] || fail "$name: left behind: $(ls -A "$work/case")"
  echo "refused, $name: $(tail -n 1 "$work/case.err")"
  rm -rf "$work/case"
done
# A bad certificate stops the build itself before it builds anything.
if env LOMIVKA_SIGN_PKCS12="$pki/expired.p12" LOMIVKA_SIGN_PASSWORD_FILE="$pki/password" \
     bash scripts/build-windows.sh >"$work/build.log" 2>&1; then
  fail "the build went on with an expired certificate"
fi
grep -q 'expired on' "$work/build.log" || fail "the build stopped without naming the expired certificate: $(tail -n 5 "$work/build.log")"
echo "refused: the build with an expired certificate"

# The password also comes from LOMIVKA_SIGN_PASSWORD; the signature carries the time stamp.
export LOMIVKA_SIGNED_BY_CA=$pki/ca.pem
cp "$work/small.exe" "$work/stamped.exe"
(
  # Exported, not on a command line, where ps would show it.
  LOMIVKA_SIGN_PASSWORD=$(cat "$pki/password")
  export LOMIVKA_SIGN_PASSWORD LOMIVKA_SIGN_PKCS12=$pki/publisher.p12 LOMIVKA_SIGN_TIMESTAMP_URL=$tsa_url
  bash scripts/authenticode.sh sign "$work/stamped.exe" 2>/dev/null
)
osslsigncode verify -CAfile "$pki/ca.pem" -TSA-CAfile "$pki/ca.pem" -in "$work/stamped.exe" > "$work/verify.log" 2>&1 ||
  fail "the time-stamped signature does not verify: $(tail -n 5 "$work/verify.log")"
grep -q 'Timestamp Server Signature verification: ok' "$work/verify.log" ||
  fail "the signature carries no valid time stamp: $(grep -i timestamp "$work/verify.log")"
echo "signed with a time stamp from $tsa_url"

# The whole build, signed and time-stamped; the unsigned one is kept to be put back.
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' build-windows/CMakeCache.txt)
mkdir -p "$work/unsigned/release"
cp -a build-windows/release/Lomivka.exe "$work/unsigned/release/"
cp -a build-windows/Lomivka-*-win64.* build-windows/msi-staging "$work/unsigned/"
start=$(date +%s)
env "${good[@]}" LOMIVKA_SIGN_TIMESTAMP_URL="$tsa_url" bash scripts/build-windows.sh >"$work/build.log" 2>&1 ||
  { tail -n 30 "$work/build.log" >&2; fail "the signed build failed"; }
echo "signed build: $(( $(date +%s) - start )) s"
base=build-windows/Lomivka-$version-win64
mkdir -p "$work/zip"
unzip -q "$base.zip" -d "$work/zip"
for file in build-windows/release/Lomivka.exe "$work"/zip/*/Lomivka.exe "$base.exe" "$base.msi"; do
  verify_signature "$file"
done
bash scripts/check-windows-installer.sh "$base.exe" "$version"
bash scripts/check-windows-msi.sh "$base.msi" "$version" build-windows/msi-staging
echo "signing: every file signed and verified"
