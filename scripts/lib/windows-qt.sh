# Where scripts/windows-qt keeps the Windows Qt and TagLib it builds, and how it builds them:
# shared by that script and by the scripts that build the program against them.
# shellcheck shell=bash

VANTREL_MINGW_ARCHITECTURES=(x86_64 i686)

# One cache for every clone and work tree of the project on the machine.
VANTREL_WINDOWS_CACHE=${XDG_CACHE_HOME:-$HOME/.cache}/mp3vantrel/windows

# The Windows Qt is built from the source of the Qt the Linux build uses, since its moc, rcc and
# uic come from there; TagLib likewise from the source of the Linux build's TagLib.
VANTREL_QT_SOURCE_PACKAGE=qt6-base
VANTREL_QT_HOST_PACKAGE=qt6-base-dev
VANTREL_TAGLIB_SOURCE_PACKAGE=taglib
VANTREL_TAGLIB_HOST_PACKAGE=libtag1-dev

# Static, like the toolchain's -static -static-libstdc++: one runtime for Qt, TagLib and the
# program, and a program that is a single .exe (scripts/windows-qt says why).
# Turned off: what the program does not use and the Debian source lacks or cannot build here.
# Everything the window and its tests use (accessibility, the undo stack, file dialogs, Qt Test)
# stays on. The third-party libraries come from Qt's own copies, built into its libraries.
VANTREL_QT_OPTIONS=(
    -DCMAKE_BUILD_TYPE=Release
    -DBUILD_SHARED_LIBS=OFF
    -DFEATURE_static_runtime=ON
    -DQT_QMAKE_TARGET_MKSPEC=win32-g++
    -DQT_BUILD_EXAMPLES=OFF
    -DQT_BUILD_TESTS=OFF
    -DINPUT_opengl=no
    # The source package leaves out the Wintab headers.
    -DFEATURE_tabletevent=OFF
    -DFEATURE_sql=OFF
    -DFEATURE_network=OFF
    -DFEATURE_dbus=OFF
    -DFEATURE_printsupport=OFF
    -DFEATURE_concurrent=OFF
    -DFEATURE_xml=OFF
    # Debian's cross-building patch turns it on; it is a host tool.
    -DFEATURE_androiddeployqt=OFF
    -DFEATURE_pkg_config=OFF
    -DFEATURE_system_zlib=OFF
    -DFEATURE_system_pcre2=OFF
    -DFEATURE_system_png=OFF
    -DFEATURE_system_jpeg=OFF
    -DFEATURE_system_harfbuzz=OFF
    -DFEATURE_system_freetype=OFF
    -DFEATURE_system_doubleconversion=OFF
)

VANTREL_TAGLIB_OPTIONS=(
    -DCMAKE_BUILD_TYPE=Release
    -DBUILD_SHARED_LIBS=OFF
    -DWITH_ZLIB=ON
    -DBUILD_TESTS=OFF
    -DBUILD_EXAMPLES=OFF
    -DBUILD_BINDINGS=OFF
)

# Writes the package sources of the apt configuration folder FROM (/etc/apt) into the folder TO
# as source entries: its one-line .list files and deb822 .sources files, each under its own name.
# Other files there (a source switched off by renaming it) are no sources. Fails when it finds
# no source at all.
derive_source_entries() {
    local from=$1 to=$2
    local file name derived=0
    mkdir -p "$to"
    for file in "$from/sources.list" "$from"/sources.list.d/*; do
        [ -f "$file" ] || continue
        name=$(basename "$file")
        case "$name" in
            *.list)
                sed -n -E 's/^[[:space:]]*deb(-src)?([[:space:]])/deb-src\2/p' "$file" | sort -u \
                    >"$to/$name"
                [ -s "$to/$name" ] || {
                    rm -f "$to/$name"
                    continue
                }
                ;;
            *.sources)
                grep -qi '^Types:' "$file" || continue
                sed -E 's/^Types:.*/Types: deb-src/I' "$file" >"$to/$name"
                ;;
            *) continue ;;
        esac
        derived=$((derived + 1))
    done
    [ "$derived" -gt 0 ]
}

# The version of the Debian source package that the installed package PACKAGE was built from.
source_version_of() {
    dpkg-query -W -f='${source:Version}' "$1" 2>/dev/null
}

# The cache folder of one build of a source package: its Debian version and a digest of the
# options, so that a new version or a changed option list builds anew. Prints nothing when the
# host package that names the version is not installed.
build_key() {
    local package=$1 host_package=$2
    shift 2
    local version
    version=$(source_version_of "$host_package") || return 1
    [ -n "$version" ] || return 1
    local digest
    digest=$(printf '%s\n' "$@" | sha256sum | cut -c1-12)
    echo "$VANTREL_WINDOWS_CACHE/${package}_${version}_${digest}"
}

# The install folders for architecture ARCH (x86_64 or i686); they hold a file named complete
# once built.
windows_qt_prefix() {
    local key
    key=$(build_key "$VANTREL_QT_SOURCE_PACKAGE" "$VANTREL_QT_HOST_PACKAGE" \
        "${VANTREL_QT_OPTIONS[@]}") || return 1
    echo "$key/$1"
}
windows_taglib_prefix() {
    local key
    key=$(build_key "$VANTREL_TAGLIB_SOURCE_PACKAGE" "$VANTREL_TAGLIB_HOST_PACKAGE" \
        "${VANTREL_TAGLIB_OPTIONS[@]}") || return 1
    echo "$key/$1"
}
