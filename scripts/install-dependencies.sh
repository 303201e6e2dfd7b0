#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, only those that
# are missing; uses sudo only for that step and only when not already root.
set -euo pipefail

packages=(
  cmake g++ make pkg-config
  qt6-base-dev qt6-svg-dev libqt6svg6        # Qt Widgets, PrintSupport, Svg
  qt6-translations-l10n                       # Qt's own dialogs and buttons in Hungarian
  libgtest-dev libgmock-dev libbenchmark-dev  # tests and benchmarks
  clang libclang-rt-14-dev                    # fuzz targets (libFuzzer with ASan/UBSan)
  fonts-liberation fonts-dejavu-core          # metric-compatible Arial, Times New Roman, MS Sans Serif
  locales                                     # hu_HU.UTF-8 for the locale tests
  xvfb xauth                                  # screenshots of the real windows
  openbox xdotool                             # a window manager and real keys on that display
  libxcb1-dev                                 # the windows' activation and stacking, read from that display
  at-spi2-core python3-pyatspi dbus           # the screen reader's view (scripts/accessibility-check.sh)
  poppler-utils                               # printed PDF pages as pictures, for the copy tests
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

as_root() { if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi; }

if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  as_root apt-get update -qq
  DEBIAN_FRONTEND=noninteractive as_root apt-get install -y -qq "${missing[@]}"
fi

# The Hungarian locale, for the tests that check numbers keep their point.
if ! locale -a 2>/dev/null | grep -qi '^hu_HU\.utf8$'; then
  echo "Generating the hu_HU.UTF-8 locale"
  if [ -f /etc/locale.gen ]; then
    as_root sed -i 's/^# *\(hu_HU.UTF-8 UTF-8\)/\1/' /etc/locale.gen
    grep -q '^hu_HU.UTF-8 UTF-8' /etc/locale.gen || echo 'hu_HU.UTF-8 UTF-8' | as_root tee -a /etc/locale.gen >/dev/null
    as_root locale-gen >/dev/null
  fi
fi
