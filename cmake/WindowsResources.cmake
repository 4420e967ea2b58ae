# The manifest and the version resource of a Windows program, made from the project's version.
# The manifest tells Windows before the program starts: Windows 10 and later, sharp text on every
# monitor, paths longer than 260 characters where the system allows them, the controls of the
# current look, and no request for administrator rights. The ANSI code page is left as the
# user's, so that old ID3v1 tags are read in the user's language.
set(VANTREL_VERSION_QUAD
    ${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.${PROJECT_VERSION_PATCH}.0)
string(REPLACE "." "," VANTREL_VERSION_COMMAS ${VANTREL_VERSION_QUAD})
set(VANTREL_MANIFEST ${PROJECT_BINARY_DIR}/packaging/windows/mp3vantrel.manifest)
configure_file(${PROJECT_SOURCE_DIR}/packaging/windows/mp3vantrel.manifest ${VANTREL_MANIFEST}
               @ONLY)

function(vantrel_windows_resources target description)
    set(VANTREL_PROGRAM ${target})
    set(VANTREL_DESCRIPTION ${description})
    set(resources ${PROJECT_BINARY_DIR}/packaging/windows/${target}.rc)
    configure_file(${PROJECT_SOURCE_DIR}/packaging/windows/program.rc.in ${resources} @ONLY)
    target_sources(${target} PRIVATE ${resources})
    # windres does not know that the resource script takes in the manifest.
    set_source_files_properties(${resources} TARGET_DIRECTORY ${target} PROPERTIES
                                OBJECT_DEPENDS ${VANTREL_MANIFEST})
endfunction()
