#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The binary package's Depends in debian/control, as dpkg reads it, offers
# the packages that hold what the program loads at run time without linking
# it, which no scan of its libraries can see: the file of the font family
# its texts are drawn in (Liberation Sans, as fontconfig finds it here) and
# Qt's Wayland platform plugin. Each must come from a package that some
# entry of the list names and whose installed version that entry accepts.
#   package_depends.sh <debian/control>
set -euo pipefail
control=$1
status=0

# The packages (without architecture) that own a file matching the pattern.
owners() { dpkg -S "$1" 2>/dev/null | sed 's/: .*//; s/, /\n/g' | sed 's/:.*//' | sort -u; }

# Succeeds when an entry of the Depends of binary package scicalc is
# satisfied by the named package as installed; prints the entry.
satisfied_by() {
  perl -MDpkg::Control::Info -MDpkg::Deps -e '
    my ($control, $name, $version) = @ARGV;
    my $package = Dpkg::Control::Info->new($control)->get_pkg_by_name("scicalc")
      or die "no binary package scicalc in $control\n";
    # Substitution variables stand for what dh_shlibdeps adds; they offer nothing here.
    (my $depends = $package->{Depends}) =~ s/\$\{[^}]+\},?//g;
    my $facts = Dpkg::Deps::KnownFacts->new();
    $facts->add_installed_package($name, $version, "all", "no");
    foreach my $entry (deps_parse($depends, reduce_arch => 1)->get_deps()) {
      if ($entry->get_evaluation($facts)) { print "$entry\n"; exit 0 }
    }
    exit 1' "$control" "$1" "$(dpkg-query -W -f='${Version}' "$1" 2>/dev/null | head -n 1)"
}

# check WHAT FILE: the owner of FILE must satisfy an entry.
check() {
  local what=$1 file=$2 owner entry
  [ -n "$file" ] || { echo "$what: not found on this machine"; status=1; return; }
  for owner in $(owners "$file"); do
    if entry=$(satisfied_by "$owner"); then
      echo "$what: $file, from $owner, which \"$entry\" accepts"
      return
    fi
  done
  echo "$what: $file comes from $(owners "$file" | tr '\n' ' ')which no Depends entry accepts"
  status=1
}

check "the skin's font" "$(fc-match -f '%{file}' 'Liberation Sans:style=Regular' 2>/dev/null | grep -i liberation || true)"
plugin=/usr/lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH 2>/dev/null)/qt6/plugins/platforms/libqwayland-generic.so
[ -e "$plugin" ] || plugin=""
check "Qt's Wayland platform plugin" "$plugin"
exit $status
