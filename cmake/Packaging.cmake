# Installs the program the way a Linux desktop expects it (the executable, its menu entry, its
# icons in the hicolor theme, AppStream metainfo, the manual pages, the command line's bash
# completion and the Debian documentation files) and describes the Debian package that
# `cpack -G DEB` builds from that installation.
# Other systems have none of these conventions, so nothing here applies to them.
if(NOT CMAKE_SYSTEM_NAME STREQUAL "Linux")
    return()
endif()

# The reverse-DNS name that the menu entry, the icons and the metainfo share.
set(VANTREL_APP_ID org.example.mp3vantrel)
set(vantrelPackagingSource ${PROJECT_SOURCE_DIR}/packaging)
set(vantrelPackagingBuild ${PROJECT_BINARY_DIR}/packaging)

# Folders the installation creates get 0755 whatever the umask of the person building.
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

install(TARGETS mp3vantrel RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# A stripped installation (cpack's) also drops the compiler's notes, as Debian's own tools do;
# the command line (installed by cli/) and the tag module (fileops/taglib) are packaged beside
# the window.
set(vantrelInstalledFiles
    ${CMAKE_INSTALL_BINDIR}/$<TARGET_FILE_NAME:mp3vantrel>
    ${CMAKE_INSTALL_BINDIR}/$<TARGET_FILE_NAME:mp3vantrel-cli>
    ${VANTREL_TAGLIB_MODULE_INSTALL_DIR}/$<TARGET_FILE_NAME:vantrel_taglib>)
foreach(vantrelInstalledProgram IN LISTS vantrelInstalledFiles)
    install(CODE "
        if(CMAKE_INSTALL_DO_STRIP)
            execute_process(
                COMMAND \"${CMAKE_STRIP}\" --remove-section=.comment --remove-section=.note
                    \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${vantrelInstalledProgram}\"
                COMMAND_ERROR_IS_FATAL ANY)
        endif()")
endforeach()
install(FILES ${vantrelPackagingSource}/${VANTREL_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${vantrelPackagingSource}/${VANTREL_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${vantrelPackagingSource}/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})

# The icon is drawn once, at 32 x 32; the larger sizes are built from it so they never drift
# from the design.
add_executable(vantrel_scale_icon ${vantrelPackagingSource}/ScaleIcon.cpp)
target_link_libraries(vantrel_scale_icon PRIVATE Qt6::Gui)
set_target_properties(vantrel_scale_icon PROPERTIES AUTOMOC OFF AUTOUIC OFF)

set(vantrelIconSource ${PROJECT_SOURCE_DIR}/ui/icons/mp3vantrel-32.png)
set(vantrelGeneratedFiles)
foreach(size 32 48 64 128 256)
    set(iconFolder ${vantrelPackagingBuild}/icons/${size}x${size})
    set(icon ${iconFolder}/${VANTREL_APP_ID}.png)
    file(MAKE_DIRECTORY ${iconFolder})
    add_custom_command(
        OUTPUT ${icon}
        COMMAND vantrel_scale_icon ${vantrelIconSource} ${size} ${icon}
        DEPENDS vantrel_scale_icon ${vantrelIconSource}
        COMMENT "Rendering the ${size} x ${size} icon"
        VERBATIM)
    list(APPEND vantrelGeneratedFiles ${icon})
    install(FILES ${icon}
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()

# Debian keeps manual pages and changelogs compressed; -n leaves the time stamp out so the
# package is the same from one build to the next. The manual pages are made where they lie once
# installed, so that `man` finds them in the build tree too (MANPATH=build/release/share/man:).
set(vantrelManualFolder ${PROJECT_BINARY_DIR}/${CMAKE_INSTALL_MANDIR}/man1)
set(vantrelManuals)
foreach(manual mp3vantrel.1 mp3vantrel-cli.1)
    add_custom_command(
        OUTPUT ${vantrelManualFolder}/${manual}.gz
        COMMAND ${CMAKE_COMMAND} -E make_directory ${vantrelManualFolder}
        COMMAND gzip -9 -n -c ${vantrelPackagingSource}/${manual} > ${vantrelManualFolder}/${manual}.gz
        DEPENDS ${vantrelPackagingSource}/${manual}
        VERBATIM)
    list(APPEND vantrelManuals ${vantrelManualFolder}/${manual}.gz)
endforeach()
add_custom_target(vantrel_manuals ALL DEPENDS ${vantrelManuals})
install(FILES ${vantrelManuals} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

add_custom_command(
    OUTPUT ${vantrelPackagingBuild}/changelog.gz
    COMMAND gzip -9 -n -c ${vantrelPackagingSource}/changelog > ${vantrelPackagingBuild}/changelog.gz
    DEPENDS ${vantrelPackagingSource}/changelog
    VERBATIM)
list(APPEND vantrelGeneratedFiles ${vantrelPackagingBuild}/changelog.gz)
install(FILES ${vantrelPackagingBuild}/changelog.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})

# Bash finds a command's completion on demand in this folder, by the command's name.
install(FILES ${vantrelPackagingSource}/mp3vantrel-cli.bash-completion
        DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions
        RENAME mp3vantrel-cli)

add_custom_target(vantrel_desktop_files ALL DEPENDS ${vantrelGeneratedFiles})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME mp3vantrel)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "MP3 Vantrel developers")
set(CPACK_PACKAGE_CONTACT "MP3 Vantrel developers <maintainers@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "rename the MP3 files of a folder from a naming template")
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
    "MP3 Vantrel loads the MP3 files of one folder into an editable table of track"
    "number, artist, title and remix, builds each file's new name from a naming"
    "template, a group tag and six clean-up rules, previews every old and new name"
    "and then renames the files. A rename never replaces an existing file."
    "mp3vantrel-cli does the same job from a shell, for many folders at once.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION sound)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://example.org/mp3vantrel)
# The libraries come from the binary itself; the font is Liberation Sans, which the window asks
# for by name.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS fonts-liberation2)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_STRIP_FILES ON)
include(CPack)
