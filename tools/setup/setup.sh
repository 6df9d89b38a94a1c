# Shared set-up of ./play and ./test: installs the missing Debian packages, then configures and builds.
# Sourced, not run.

BW_PACKAGES=(
    build-essential cmake ninja-build pkg-config
    libsdl2-dev libpugixml-dev libpng-dev libinih-dev nlohmann-json3-dev
    libgtest-dev libgmock-dev libbenchmark-dev
    libcairo2-dev libimagequant-dev librsvg2-dev fonts-comfortaa fonts-dejavu-core
    libfluidsynth-dev timgm6mb-soundfont
    clang libclang-rt-dev
    desktop-file-utils appstream xvfb libx11-dev libxtst6
)

bw_install_packages() {
    local missing=()
    for package in "${BW_PACKAGES[@]}"; do
        if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
            missing+=("$package")
        fi
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing missing packages: ${missing[*]}"
    local sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# bw_build BUILD_DIR [cmake options...]
bw_build() {
    local dir="$1"
    shift
    cmake -S . -B "$dir" -G Ninja "$@" >/dev/null
    cmake --build "$dir" --parallel "$(nproc)"
}
