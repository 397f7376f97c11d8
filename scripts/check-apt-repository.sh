#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Proves the way a Linux lab installs Lomivka: builds the Debian package, publishes it in a signed
# apt repository (make-apt-repository.sh, with a throw-away key made here), and in a clean Debian
# root (debootstrap, from the machine's own mirror; kept in LOMIVKA_CACHE for the next run)
# installs lomivka with apt-get from a file: source named with Signed-By, upgrades it when a
# newer version is published, and purges it without a trace.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/lib.sh
install_missing debootstrap apt-utils gnupg dpkg-dev cmake ninja-build
[ "$(id -u)" -eq 0 ] || { echo "the clean root needs root (chroot): run as root"; exit 1; }

build_debian_package

work=$(mktemp -d)
root=$work/root
cleanup() {
  umount "$root/dev/pts" "$root/proc" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# The next version, as a school would publish it: the same package with a higher version.
newer=${version}+1
dpkg-deb -R "$deb" "$work/newer"
sed -i "s/^Version: .*/Version: $newer/" "$work/newer/DEBIAN/control"
dpkg-deb -b --root-owner-group "$work/newer" "$work/lomivka_${newer}_amd64.deb" >/dev/null

export GNUPGHOME=$work/gnupg
mkdir -m 700 "$GNUPGHOME"
gpg --batch --passphrase '' --quick-gen-key "Lomivka test repository <test@lomivka.invalid>" ed25519 sign 1d 2>/dev/null
repository=$work/repository
bash scripts/make-apt-repository.sh "$repository" test@lomivka.invalid "$deb"

# A clean root of this release, made once and kept.
codename=$(. /etc/os-release && echo "$VERSION_CODENAME")
tarball=$cache/clean-root-$codename.tar
if [ ! -f "$tarball" ]; then
  mirror=$(debian_mirror)
  [ -n "$mirror" ] || { echo "no Debian source for $codename in the apt configuration"; exit 1; }
  mkdir -p "$cache"
  debootstrap --variant=minbase "$codename" "$work/bootstrap" "$mirror" >/dev/null
  tar -C "$work/bootstrap" -cf "$tarball.part" . && mv "$tarball.part" "$tarball"
  rm -rf "$work/bootstrap"
fi
mkdir "$root"
tar -C "$root" -xf "$tarball"
mount -t proc proc "$root/proc"
mkdir -p "$root/dev/pts" && mount -t devpts devpts "$root/dev/pts"
# No services start in a root without an init system, as is usual for a chroot.
printf '#!/bin/sh\nexit 101\n' > "$root/usr/sbin/policy-rc.d" && chmod +x "$root/usr/sbin/policy-rc.d"
in_root() { chroot "$root" env DEBIAN_FRONTEND=noninteractive LC_ALL=C "$@"; }

# The lab PC's side: the key and one sources entry naming it.
mkdir -p "$root/srv"
cp -r "$repository" "$root/srv/lomivka"
cp "$repository/lomivka.gpg" "$root/usr/share/keyrings/lomivka.gpg"
echo "deb [signed-by=/usr/share/keyrings/lomivka.gpg] file:/srv/lomivka lomivka main" > "$root/etc/apt/sources.list.d/lomivka.list"

installed_version() { in_root dpkg-query -W -f='${Status} ${Version}' lomivka 2>/dev/null || true; }
in_root apt-get update -qq
in_root apt-get install -y -qq --no-install-recommends lomivka >/dev/null
[ -x "$root/usr/bin/Lomivka" ] || { echo "apt-get install left no /usr/bin/Lomivka"; exit 1; }
[ "$(installed_version)" = "install ok installed $version" ] || { echo "installed: $(installed_version)"; exit 1; }
echo "apt-get install lomivka: $version from the signed file: repository"

bash scripts/make-apt-repository.sh "$repository" test@lomivka.invalid "$work/lomivka_${newer}_amd64.deb" >/dev/null
rm -rf "$root/srv/lomivka" && cp -r "$repository" "$root/srv/lomivka"
in_root apt-get update -qq
in_root apt-get upgrade -y -qq >/dev/null
[ "$(installed_version)" = "install ok installed $newer" ] || { echo "after upgrade: $(installed_version)"; exit 1; }
echo "apt-get upgrade: $newer"

in_root apt-get purge -y -qq lomivka >/dev/null
left=$(cd "$root" && ls -d usr/bin/Lomivka usr/share/doc/lomivka usr/share/applications/lomivka.desktop \
         usr/share/man/man1/Lomivka.1.gz var/lib/dpkg/info/lomivka.* 2>/dev/null || true)
[ -z "$left" ] || { echo "apt-get purge left: $left"; exit 1; }
case "$(installed_version)" in "" | "unknown ok not-installed"* | "deinstall ok config-files"*) ;; *)
  echo "after purge: $(installed_version)"; exit 1 ;;
esac
echo "apt-get purge: nothing left"
