#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing need.
# Quiet when everything is present; works as root or through sudo.
#   tools/install-deps.sh           building, running and testing
#   tools/install-deps.sh --bench   also the peers and tools that
#                                   bench/compare.sh measures against
set -euo pipefail

bench=0
for argument in "$@"; do
  case $argument in
    --bench) bench=1 ;;
    *) echo "usage: $0 [--bench]" >&2; exit 2 ;;
  esac
done

packages=(
  build-essential ccache cmake pkg-config clang lld libclang-rt-14-dev libbenchmark-dev
  qtbase5-dev qtbase5-private-dev libqt5opengl5-dev libqt5svg5-dev libxcb1-dev
  libqt5websockets5-dev qtwebengine5-dev libqt5webchannel5-dev
  qttools5-dev qttools5-dev-tools
  libmpv-dev libass-dev libfreetype-dev libfontconfig-dev
  libopencc-dev libopencc-data libuchardet-dev libcld2-dev libmediainfo-dev
  libquazip1-qt5-dev
  libavformat-dev libavcodec-dev libavutil-dev libpng-dev
  ffmpeg libarchive-tools mpv pulseaudio pulseaudio-utils
  xvfb xauth dbus-daemon fonts-wqy-microhei fonts-noto-cjk
  openbox xdotool x11-utils
)

# The comparisons' peers and the tools that watch them (for measuring only:
# nothing of these is built against or shipped).
if [ "$bench" -eq 1 ]; then
  packages+=(aegisub subtitlecomposer time procps libx11-dev libxdamage-dev mediainfo)
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  sudo_cmd=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
