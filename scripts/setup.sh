#!/usr/bin/env bash
# Installs, only when missing, every Debian package the program and its tests need.
# Safe to run again: it does nothing when everything is there.
set -euo pipefail

paquets=(
  g++ cmake pkg-config gettext
  qtbase5-dev libqt5svg5-dev qt5-image-formats-plugins qttools5-dev-tools
  libvips-dev libimagequant-dev libzip-dev
  libmupdf-dev libmujs-dev libgumbo-dev libjbig2dec0-dev libopenjp2-7-dev
  libjpeg-dev libfreetype-dev libharfbuzz-dev
  wkhtmltopdf mupdf-tools poppler-utils fonts-liberation fonts-dejavu-core
  xvfb x11-apps imagemagick ffmpeg kde-style-oxygen-qt5
  openclipart-svg fonts-material-design-icons-iconfont libgs-common
  clang libclang-rt-14-dev llvm-14
  desktop-file-utils appstream librsvg2-bin dpkg-dev qttranslations5-l10n groff
)

manquants=()
for p in "${paquets[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    manquants+=("$p")
  fi
done

if [ ${#manquants[@]} -eq 0 ]; then
  exit 0
fi

echo "Installation des paquets manquants : ${manquants[*]}"
sudo_cmd=""
if [ "$(id -u)" -ne 0 ]; then sudo_cmd="sudo"; fi
$sudo_cmd apt-get update
DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y "${manquants[@]}"
