#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Authenticode signing with the publisher's certificate, when one is given (osslsigncode,
# SHA-256). Every file is signed into a temporary copy beside it, verified, and only then
# moved over the original: a failure leaves the unsigned file and nothing that looks signed.
#   authenticode.sh check       says in one line whether and with what the build signs
#   authenticode.sh sign FILE…  signs the files in place; does nothing without a certificate
# Settings:
#   LOMIVKA_SIGN_PKCS12          the PKCS#12 file with the code-signing certificate and its key
#   LOMIVKA_SIGN_PASSWORD_FILE   a file holding its password, or
#   LOMIVKA_SIGN_PASSWORD        the password itself (handed on through a private file only)
#   LOMIVKA_SIGN_TIMESTAMP_URL   an RFC 3161 time-stamping service, for a signature that stays
#                                valid after the certificate expires
#   LOMIVKA_SIGN_TIMEOUT         seconds a signature may take, the service's answer included
#                                (default 60: osslsigncode itself waits for ever)
set -euo pipefail

fail() { echo "signing: $*" >&2; exit 1; }

if [ -z "${LOMIVKA_SIGN_PKCS12:-}" ]; then
  [ "${1:-}" = check ] && echo "Not signing: LOMIVKA_SIGN_PKCS12 names no certificate."
  exit 0
fi
command -v osslsigncode >/dev/null || fail "osslsigncode is not installed"

p12=$LOMIVKA_SIGN_PKCS12
[ -f "$p12" ] || fail "the PKCS#12 file $p12 does not exist"
[ -r "$p12" ] || fail "the PKCS#12 file $p12 cannot be read"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The password goes to openssl and osslsigncode in a file, never on a command line.
if [ -n "${LOMIVKA_SIGN_PASSWORD_FILE:-}" ]; then
  [ -r "$LOMIVKA_SIGN_PASSWORD_FILE" ] || fail "the password file $LOMIVKA_SIGN_PASSWORD_FILE cannot be read"
  password=$LOMIVKA_SIGN_PASSWORD_FILE
else
  password=$work/password
  (umask 077 && printf '%s' "${LOMIVKA_SIGN_PASSWORD:-}" > "$password")
fi

# An empty password is none: openssl reads no empty file.
passin=file:$password readpass=(-readpass "$password")
[ -s "$password" ] || { passin=pass: readpass=(); }
# The certificates in the file, read with the password given (older files need the legacy
# ciphers).
read_certificates() {
  openssl pkcs12 -in "$p12" -passin "$passin" -nokeys "$@" 2>"$work/openssl.err" ||
    openssl pkcs12 -legacy -in "$p12" -passin "$passin" -nokeys "$@" 2>>"$work/openssl.err"
}
if ! read_certificates -clcerts -out "$work/signer.pem" || ! read_certificates -out "$work/chain.pem"; then
  if grep -qi 'mac verify' "$work/openssl.err"; then
    fail "wrong password for $p12"
  fi
  fail "$p12 is not a PKCS#12 file that can be read ($(head -n 1 "$work/openssl.err"))"
fi
grep -q 'BEGIN CERTIFICATE' "$work/signer.pem" || fail "$p12 holds no certificate with its key"

subject=$(openssl x509 -in "$work/signer.pem" -noout -subject -nameopt oneline | sed 's/^subject= *//')
not_after=$(openssl x509 -in "$work/signer.pem" -noout -enddate | cut -d= -f2)
not_before=$(openssl x509 -in "$work/signer.pem" -noout -startdate | cut -d= -f2)
openssl x509 -in "$work/signer.pem" -noout -checkend 0 >/dev/null ||
  fail "the certificate \"$subject\" in $p12 expired on $not_after"
[ "$(date -u -d "$not_before" +%s)" -le "$(date -u +%s)" ] ||
  fail "the certificate \"$subject\" in $p12 is not valid before $not_before"
usage=$(openssl x509 -in "$work/signer.pem" -noout -ext extendedKeyUsage 2>/dev/null | tail -n +2 | tr -s ' ' || true)
grep -q 'Code Signing' <<<"$usage" ||
  fail "the certificate \"$subject\" in $p12 is not for code signing (extended key usage:${usage:- none})"

# What a signature is verified against: the system's certificate authorities and the chain the
# publisher's file carries (a CA of a school's own needs to be there).
trusted=$work/trusted.pem
cat /etc/ssl/certs/ca-certificates.crt "$work/chain.pem" > "$trusted" 2>/dev/null || cp "$work/chain.pem" "$trusted"

if [ "${1:-}" = check ]; then
  echo "Signing with \"$subject\" (valid until $not_after)${LOMIVKA_SIGN_TIMESTAMP_URL:+, time-stamped by $LOMIVKA_SIGN_TIMESTAMP_URL}."
  exit 0
fi
[ "${1:-}" = sign ] || fail "usage: $0 check | sign FILE..."
shift

timestamp=()
[ -n "${LOMIVKA_SIGN_TIMESTAMP_URL:-}" ] && timestamp=(-ts "$LOMIVKA_SIGN_TIMESTAMP_URL")
for file in "$@"; do
  [ -f "$file" ] || fail "no file $file to sign"
  signed=$(mktemp "$(dirname "$file")/.signing.XXXXXX")
  rm -f "$signed"  # osslsigncode writes the file itself
  status=0
  timeout "${LOMIVKA_SIGN_TIMEOUT:-60}" osslsigncode sign -pkcs12 "$p12" "${readpass[@]}" -h sha256 -n Lomivka \
    "${timestamp[@]}" -in "$file" -out "$signed" >"$work/sign.log" 2>&1 || status=$?
  if [ "$status" != 0 ]; then
    rm -f "$signed"
    if [ ${#timestamp[@]} -gt 0 ] && { [ "$status" = 124 ] || grep -qiE 'timestamp|time-stamp|HTTP' "$work/sign.log"; }; then
      fail "the time-stamping service $LOMIVKA_SIGN_TIMESTAMP_URL did not answer: $file stays unsigned"
    fi
    cat "$work/sign.log" >&2
    fail "osslsigncode could not sign $file"
  fi
  if ! osslsigncode verify -CAfile "$trusted" -TSA-CAfile "$trusted" -in "$signed" >"$work/verify.log" 2>&1; then
    rm -f "$signed"
    cat "$work/verify.log" >&2
    fail "the signature made for $file does not verify against the system's certificate authorities and the chain in $p12"
  fi
  chmod --reference="$file" "$signed"
  mv -f "$signed" "$file"
  echo "signed: $file" >&2
done
