# The window on Windows is installed beside the command line and the tag module, in the one
# folder that the portable zip and the installer of scripts/package hold.
install(TARGETS mp3vantrel RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
