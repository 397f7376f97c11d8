#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds a signed apt repository tree that a school can serve to its Linux PCs (see docs/administrators.md):
#   make-apt-repository.sh FOLDER KEY PACKAGE.deb...
# FOLDER gets pool/ with the packages and dists/lomivka/ with their index, signed by the gpg key
# KEY (its id or e-mail) as InRelease and Release.gpg, and lomivka.gpg, the public key the PCs
# name in their sources entry (Signed-By). Run again with more packages to publish a new version:
# what pool/ already holds stays.
set -euo pipefail
. "$(dirname "$0")/lib.sh"
[ $# -ge 3 ] || { sed -n '3,8p' "$0" >&2; exit 2; }
folder=$1 key=$2
shift 2
install_missing apt-utils gnupg

mkdir -p "$folder/pool" "$folder/dists/lomivka/main/binary-amd64"
cp "$@" "$folder/pool/"
cd "$folder"
apt-ftparchive packages pool > dists/lomivka/main/binary-amd64/Packages
gzip -9nkf dists/lomivka/main/binary-amd64/Packages
apt-ftparchive -o APT::FTPArchive::Release::Origin=Lomivka -o APT::FTPArchive::Release::Label=Lomivka \
  -o APT::FTPArchive::Release::Suite=lomivka -o APT::FTPArchive::Release::Codename=lomivka \
  -o APT::FTPArchive::Release::Architectures=amd64 -o APT::FTPArchive::Release::Components=main \
  release dists/lomivka > dists/lomivka/Release.new
mv dists/lomivka/Release.new dists/lomivka/Release
rm -f dists/lomivka/InRelease dists/lomivka/Release.gpg
gpg --batch --yes --local-user "$key" --clearsign -o dists/lomivka/InRelease dists/lomivka/Release
gpg --batch --yes --local-user "$key" --detach-sign --armor -o dists/lomivka/Release.gpg dists/lomivka/Release
gpg --batch --yes --export "$key" > lomivka.gpg
echo "repository in $folder: $(ls pool | tr '\n' ' ')"
