# Builds the whole program for Windows (the window, the command line and the tag module) against
# the Windows Qt and TagLib that scripts/windows-qt keeps in its cache, and lays out the portable
# folder that the zip and the installer hold: shared by scripts/package and the Windows stage of
# scripts/test.
# shellcheck shell=bash

source "$VANTREL_ROOT/scripts/lib/windows-qt.sh"

# Configures BUILD for ARCH (x86_64 or i686) with the cached Qt and TagLib; further arguments go
# to CMake. scripts/windows-qt must have provided them.
windows_configure() {
    local arch=$1 build=$2
    shift 2
    local qt taglib
    qt=$(windows_qt_prefix "$arch") && taglib=$(windows_taglib_prefix "$arch") || return 1
    if [ ! -f "$qt/complete" ] || [ ! -f "$taglib/complete" ]; then
        echo "no Windows Qt and TagLib for $arch in the cache: run scripts/windows-qt $arch" >&2
        return 1
    fi
    windows_cmake "$arch" "$build" "$qt;$taglib" -DVANTREL_BUILD_UI=ON "$@"
}

# The same without the window, which needs no Qt: the command line, the tag module and the
# suites of the core and the file operations.
windows_configure_without_window() {
    local arch=$1 build=$2
    shift 2
    local taglib
    taglib=$(windows_taglib_prefix "$arch") || return 1
    if [ ! -f "$taglib/complete" ]; then
        echo "no Windows TagLib for $arch in the cache:" \
            "run scripts/windows-qt --taglib-only $arch" >&2
        return 1
    fi
    windows_cmake "$arch" "$build" "$taglib" -DVANTREL_BUILD_UI=OFF "$@"
}

# Configures BUILD for ARCH against the install folders PREFIXES (a CMake list).
windows_cmake() {
    local arch=$1 build=$2 prefixes=$3
    shift 3
    cmake -S "$VANTREL_ROOT" -B "$build" \
        -DCMAKE_TOOLCHAIN_FILE="$VANTREL_ROOT/cmake/toolchains/$arch-w64-mingw32.cmake" \
        -DVANTREL_WINDOWS_PREFIXES="$prefixes" -DQT_HOST_PATH=/usr \
        -DQT_HOST_PATH_CMAKE_DIR="/usr/lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH)/cmake" "$@"
}

# The program's version, as BUILD was configured with it.
windows_version() {
    sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$1/CMakeCache.txt"
}

# Copies the files named by MEMBER... out of the source archive of the Debian source package
# PACKAGE (as scripts/windows-qt fetched it) into FOLDER, each under the name that follows it:
#   windows_licences_from PACKAGE FOLDER MEMBER NAME [MEMBER NAME]...
# MEMBER is a path inside the archive's top folder.
windows_licences_from() {
    local package=$1 folder=$2
    shift 2
    local archive
    archive=$(compgen -G "$VANTREL_WINDOWS_CACHE/sources/${package}_*/*.orig.tar.*" | head -n 1)
    if [ -z "$archive" ]; then
        echo "the source package $package is not in $VANTREL_WINDOWS_CACHE/sources:" \
            "run scripts/windows-qt" >&2
        return 1
    fi
    local unpacked members=()
    unpacked=$(mktemp -d)
    local index
    for ((index = 1; index <= $#; index += 2)); do
        members+=("--wildcards" "*/${!index}")
    done
    tar -xf "$archive" -C "$unpacked" "${members[@]}" || { rm -rf "$unpacked"; return 1; }
    while [ $# -gt 0 ]; do
        # Notepad and every Windows editor read CRLF line ends.
        sed 's/\r*$/\r/' "$unpacked"/*/"$1" >"$folder/$2" || { rm -rf "$unpacked"; return 1; }
        shift 2
    done
    rm -rf "$unpacked"
}

# Installs the release build BUILD of ARCH into FOLDER, stripped, with the README and the
# licence texts of everything linked into the programs.
windows_portable_folder() {
    local arch=$1 build=$2 folder=$3
    local version
    version=$(windows_version "$build")
    rm -rf "$folder"
    cmake --install "$build" --prefix "$folder" --strip >/dev/null || return 1
    mkdir -p "$folder/licenses"
    sed -e "s/@VERSION@/$version/" -e "s/@ARCH@/$arch/" -e 's/$/\r/' \
        "$VANTREL_ROOT/packaging/windows/README.txt" >"$folder/README.txt"
    sed 's/$/\r/' "$VANTREL_ROOT/LICENSE" >"$folder/COPYING.txt"
    windows_licences_from "$VANTREL_QT_SOURCE_PACKAGE" "$folder/licenses" \
        LICENSES/LGPL-3.0-only.txt Qt-LGPL-3.0.txt \
        src/3rdparty/zlib/LICENSE zlib.txt \
        src/3rdparty/pcre2/LICENCE PCRE2.txt \
        src/3rdparty/libpng/LICENSE libpng.txt \
        src/3rdparty/libjpeg/LICENSE libjpeg-turbo.txt \
        src/3rdparty/libjpeg/ijg-license.txt libjpeg-IJG.txt \
        src/3rdparty/harfbuzz-ng/COPYING HarfBuzz.txt \
        src/3rdparty/freetype/LICENSE.txt FreeType.txt \
        src/3rdparty/freetype/docs/FTL.TXT FreeType-FTL.txt \
        src/3rdparty/double-conversion/LICENSE double-conversion.txt \
        src/3rdparty/md4c/LICENSE.md md4c.txt || return 1
    windows_licences_from "$VANTREL_TAGLIB_SOURCE_PACKAGE" "$folder/licenses" \
        COPYING.LGPL TagLib-LGPL-2.1.txt COPYING.MPL TagLib-MPL-1.1.txt || return 1
    # Debian's copyright files of the MinGW-w64 runtime (winpthreads among it) and of GCC's
    # runtime libraries hold their licences.
    sed 's/$/\r/' /usr/share/doc/mingw-w64-common/copyright \
        >"$folder/licenses/MinGW-w64-and-winpthreads.txt"
    sed 's/$/\r/' /usr/share/doc/gcc-mingw-w64-base/copyright >"$folder/licenses/GCC-runtime.txt"
}

# The makensis include files that install and remove the portable folder FOLDER's files, written
# into LISTS: the uninstaller removes only what the installer put there.
windows_installer_lists() {
    local folder=$1 lists=$2
    local files=() file
    mapfile -t files < <(cd "$folder" && find . -type f | sed 's|^\./||' | LC_ALL=C sort)
    {
        local last_folder=.
        for file in "${files[@]}"; do
            local parent
            parent=$(dirname "$file")
            if [ "$parent" != "$last_folder" ]; then
                echo "SetOutPath \"\$INSTDIR\\${parent//\//\\}\""
                last_folder=$parent
            fi
            echo "File \"$folder/$file\""
        done
    } >"$lists/files.nsh"
    {
        for file in "${files[@]}"; do
            echo "Delete \"\$INSTDIR\\${file//\//\\}\""
        done
        local parent
        for parent in $(printf '%s\n' "${files[@]}" | xargs -n1 dirname | LC_ALL=C sort -ru); do
            [ "$parent" = . ] || echo "RMDir \"\$INSTDIR\\${parent//\//\\}\""
        done
    } >"$lists/uninstall.nsh"
}

# Makes the zip and the installer of the portable folder FOLDER of VERSION for ARCH in OUTPUT,
# and prints their paths.
windows_archives() {
    local arch=$1 version=$2 folder=$3 output=$4
    local name="mp3vantrel-$version-windows-$arch"
    mkdir -p "$output"
    rm -f "$output/$name.zip" "$output/$name-setup.exe"
    # One folder inside the zip, so that unpacking it puts nothing loose beside other files.
    local staging
    staging=$(mktemp -d)
    cp -a "$folder" "$staging/$name"
    if ! (cd "$staging" && TZ=UTC zip -q -r -X "$output/$name.zip" "$name"); then
        rm -rf "$staging"
        return 1
    fi
    rm -rf "$staging"
    local lists
    lists=$(mktemp -d)
    windows_installer_lists "$folder" "$lists"
    makensis -V2 -DVERSION="$version" -DARCH="$arch" -DLISTS="$lists" \
        -DICON="$VANTREL_ROOT/ui/icons/mp3vantrel.ico" -DOUTFILE="$output/$name-setup.exe" \
        "$VANTREL_ROOT/packaging/windows/mp3vantrel.nsi" >&2 || { rm -rf "$lists"; return 1; }
    rm -rf "$lists"
    echo "$output/$name.zip"
    echo "$output/$name-setup.exe"
}
