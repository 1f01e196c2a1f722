# Debian packages the build needs; sourced by the other scripts. Installs what is missing (as root, or
# through sudo), running `apt-get update` first.
PACKAGES_BUILD="build-essential cmake ninja-build pkgconf libfmt-dev nlohmann-json3-dev libsqlite3-dev \
libbullet-dev libre2-dev libicu-dev libcurl4-openssl-dev libsdl2-dev libgl-dev libgles-dev libegl-dev \
libgl1-mesa-dri libstb-dev libimgui-dev fonts-nanum fonts-dejavu-core"
PACKAGES_TEST="libgtest-dev libgmock-dev libbenchmark-dev libcpp-httplib-dev xvfb xauth sqlite3"
PACKAGES_CI="clang-14 libfuzzer-14-dev libclang-rt-14-dev"

ensure_packages() {
    local missing=()
    local p
    for p in "$@"; do
        if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
            missing+=("$p")
        fi
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "installing: ${missing[*]}"
    local sudo=""
    if [ "$(id -u)" -ne 0 ]; then
        if command -v sudo >/dev/null 2>&1; then
            sudo="sudo"
        else
            echo "these Debian packages are missing and this user cannot install them: ${missing[*]}" >&2
            return 1
        fi
    fi
    $sudo apt-get update -q
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q "${missing[@]}"
}

jobs() { nproc 2>/dev/null || echo 4; }
