#!/usr/bin/env bash
# Builds SDL2, SDL2_image, SDL2_mixer, SDL2_ttf and FreeType for WebAssembly from Debian's own
# source packages (the versions the desktop build links), once, into a prefix that every later
# web build reuses. Prints the prefix on its last line.
#
# Emscripten's own SDL ports are downloaded on first use, which an offline machine cannot do;
# Debian's sources also pin the same library versions as the desktop game.
#
# The prefix lives in $PAIRADISE_WASM_CACHE (default ~/.cache/pairadise), in a folder named
# after the source versions and this script, so a new version or new flags build afresh and an
# old prefix is never mixed with a new one. The machine's apt setup is left as it is: source
# entries come from a private apt configuration under the cache.
set -euo pipefail

script="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/$(basename "${BASH_SOURCE[0]}")"
cache="${PAIRADISE_WASM_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/pairadise}"
jobs="${PAIRADISE_JOBS:-$(( $(nproc 2>/dev/null || echo 2) > 8 ? 8 : $(nproc 2>/dev/null || echo 2) ))}"
sources=(libsdl2 libsdl2-image libsdl2-mixer libsdl2-ttf freetype)

# Debian's emscripten runs its JavaScript tools with Debian's node modules (acorn), which a
# node from elsewhere does not look for.
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"

for tool in emcmake emmake emcc cmake ninja apt-get dpkg-source; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "web-sdl-prefix: $tool is missing; scripts/web-setup.sh installs the web build's packages" >&2
    exit 1
  fi
done

# A private apt: its own source list (deb-src only), lists and cache, so apt-get source works
# without touching /etc/apt.
apt_dir="$cache/apt"
mkdir -p "$apt_dir/sources.list.d" "$apt_dir/lists/partial" "$apt_dir/archives/partial"
codename="$(. /etc/os-release && echo "${VERSION_CODENAME:-bookworm}")"
cat > "$apt_dir/sources.list.d/debian-src.sources" <<EOF
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: $codename $codename-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg

Types: deb-src
URIs: http://deb.debian.org/debian-security
Suites: $codename-security
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
EOF
cat > "$apt_dir/apt.conf" <<EOF
Dir::Etc::SourceList "/dev/null";
Dir::Etc::SourceParts "$apt_dir/sources.list.d";
Dir::State::Lists "$apt_dir/lists";
Dir::Cache "$apt_dir";
Dir::Cache::Archives "$apt_dir/archives";
Dir::Cache::pkgcache "";
Dir::Cache::srcpkgcache "";
APT::Get::Only-Source "true";
EOF
# Root's apt downloads as the _apt user, who cannot write into a private cache.
[ "$(id -u)" -eq 0 ] && echo 'APT::Sandbox::User "root";' >> "$apt_dir/apt.conf"
export APT_CONFIG="$apt_dir/apt.conf"

# The source lists are fetched at most once a day; a prefix already built needs none.
uris="$apt_dir/uris.txt"
if [ ! -s "$uris" ] || [ -n "$(find "$uris" -mmin +1440)" ]; then
  apt-get update -qq -o Debug::NoLocking=1 >&2 || { [ -s "$uris" ] || exit 1; }
  apt-get source --print-uris "${sources[@]}" > "$uris.new"
  mv "$uris.new" "$uris"
fi
dscs="$(grep -o "'[^']*\.dsc'" "$uris" | tr -d "'" | xargs -n1 basename | sort)"
if [ "$(echo "$dscs" | wc -l)" -ne "${#sources[@]}" ]; then
  echo "web-sdl-prefix: apt found no source of some of: ${sources[*]}" >&2
  exit 1
fi
key="$( (echo "$dscs"; cat "$script"; emcc --version | head -1) | sha256sum | cut -c1-16)"
prefix="$cache/wasm-prefix-$key"
# Two builds at once wait for each other rather than share a half-built prefix.
exec 9> "$cache/wasm-prefix-$key.lock"
flock 9
if [ -f "$prefix/.complete" ]; then
  echo "$prefix"
  exit 0
fi

work="$cache/wasm-work-$key"
rm -rf "$work" "$prefix"
mkdir -p "$work" "$prefix"
echo "web-sdl-prefix: building $(echo "$dscs" | tr '\n' ' ')into $prefix" >&2
(cd "$work" && apt-get source -qq "${sources[@]}" >&2)

# apt-get source unpacks each package into <source name>-<upstream version>.
source_dir() {
  local dir
  dir="$(find "$work" -maxdepth 1 -mindepth 1 -type d -name "$1-[0-9]*" | head -1)"
  [ -n "$dir" ] || { echo "web-sdl-prefix: the $1 source did not unpack" >&2; exit 1; }
  echo "$dir"
}

# Every library static, for the browser's single-threaded main loop. Optimised through the
# build type alone: the configure checks then link unoptimised, which spares each of the
# hundreds of them emscripten's JavaScript optimiser.
configure_and_install() {
  local src="$1"; shift
  emcmake cmake -S "$src" -B "$src/build-wasm" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_C_FLAGS_RELEASE="-O2 -DNDEBUG" \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" -DCMAKE_PREFIX_PATH="$prefix" \
    -DBUILD_SHARED_LIBS=OFF "$@" >&2
  cmake --build "$src/build-wasm" -j "$jobs" >&2
  cmake --install "$src/build-wasm" >&2
}

configure_and_install "$(source_dir libsdl2)" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF \
  -DSDL_PTHREADS=OFF -DSDL_THREADS=OFF

configure_and_install "$(source_dir freetype)" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON \
  -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON

configure_and_install "$(source_dir libsdl2-ttf)" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF \
  -DSDL2TTF_SAMPLES=OFF -DFREETYPE_INCLUDE_DIRS="$prefix/include/freetype2" \
  -DFREETYPE_LIBRARY="$prefix/lib/libfreetype.a"

# PNG and JPEG through the bundled stb_image; nothing else is decoded by the game.
configure_and_install "$(source_dir libsdl2-image)" -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_SAMPLES=OFF \
  -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_JPG=ON -DSDL2IMAGE_AVIF=OFF \
  -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_BMP=ON -DSDL2IMAGE_GIF=OFF \
  -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_SVG=OFF \
  -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF

# OGG through the bundled stb_vorbis, WAV built in; no other format ships.
configure_and_install "$(source_dir libsdl2-mixer)" -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF \
  -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_WAVE=ON -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_FLAC=OFF \
  -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_CMD=OFF

rm -rf "$work"
touch "$prefix/.complete"
echo "$prefix"
