# Installing, packaging and the screenshot tool. Included at the end of the
# top-level CMakeLists.txt, after every target exists.

include(GNUInstallDirs)

# Debian installs manual pages gzip-compressed, without a time stamp in the
# header (-n), so that two builds of the same page give the same bytes.
find_program(GZIP_PROGRAM gzip REQUIRED)
set(VOCAMIRA_MAN_SOURCE ${PROJECT_SOURCE_DIR}/man/vocamira.1)
set(VOCAMIRA_MAN_GZ ${PROJECT_BINARY_DIR}/man/vocamira.1.gz)
add_custom_command(
  OUTPUT ${VOCAMIRA_MAN_GZ}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/man
  COMMAND ${GZIP_PROGRAM} -9n -c ${VOCAMIRA_MAN_SOURCE} > ${VOCAMIRA_MAN_GZ}
  DEPENDS ${VOCAMIRA_MAN_SOURCE}
  COMMENT "Compressing the manual page"
  VERBATIM)
# The changelog is compressed the same way; both make up vocamira_docs.
set(VOCAMIRA_CHANGELOG_GZ ${PROJECT_BINARY_DIR}/doc/changelog.gz)
add_custom_command(
  OUTPUT ${VOCAMIRA_CHANGELOG_GZ}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/doc
  COMMAND ${GZIP_PROGRAM} -9n -c ${PROJECT_SOURCE_DIR}/packaging/debian/changelog >
          ${VOCAMIRA_CHANGELOG_GZ}
  DEPENDS ${PROJECT_SOURCE_DIR}/packaging/debian/changelog
  COMMENT "Compressing the changelog"
  VERBATIM)
add_custom_target(vocamira_docs ALL DEPENDS ${VOCAMIRA_MAN_GZ} ${VOCAMIRA_CHANGELOG_GZ})

# scripts/install.sh records the installed files from the messages that name them.
set(CMAKE_INSTALL_MESSAGE ALWAYS)
install(TARGETS vocamira RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(TARGETS vocamira-commands RUNTIME DESTINATION ${VOCAMIRA_COMMANDS_DIR})
install(FILES ${VOCAMIRA_MAN_GZ} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
# The licence (in Debian's machine-readable form) and the changelog, where
# Debian keeps them for every package.
install(FILES ${PROJECT_SOURCE_DIR}/packaging/debian/copyright ${VOCAMIRA_CHANGELOG_GZ}
        DESTINATION ${CMAKE_INSTALL_DOCDIR})
# The sample lists, for copying into a folder of one's own.
install(DIRECTORY ${PROJECT_SOURCE_DIR}/examples/
        DESTINATION ${CMAKE_INSTALL_DATADIR}/vocamira/examples
        FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)

# `make deb` (cpack -G DEB in the build folder) builds vocamira_2.0_<arch>.deb.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vocamira)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Vocamira developers")
# The project has no mail domain yet: .invalid is reserved for names that
# must never resolve, so no mail goes astray.
set(CPACK_PACKAGE_CONTACT "The Vocamira developers <maintainers@vocamira.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "full-screen vocabulary trainer for the text terminal")
# CPack puts the summary on the Description line and indents these lines
# under it.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Vocamira drills English against French, German, Italian or Spanish:
multiple-choice or typed tests in both directions, exact or forgiving
answer checking, a review of the missed words, score pages, printed
lists and results, and the making and editing of small word-list files.
Accented letters are typed with the function keys. Every answer is kept
in a local history, which vocamira history charts and turns into lists of
the words missed most or due for practice.")
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "cups-client")
# The import reads the languages of a file's words with the Hunspell
# dictionaries of the five languages: data it finds when it runs, and works
# without (saying so), so the package recommends them.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS
    "hunspell-en-us, hunspell-de-de, hunspell-fr, hunspell-es, hunspell-it")
# The package's dependencies come from the libraries the binary really links
# (libncursesw6, libtinfo6, libstdc++6, libc6 ...) when dpkg-shlibdeps is
# there; otherwise they are named by hand for the Debian release we build on.
find_program(DPKG_SHLIBDEPS_PROGRAM dpkg-shlibdeps)
if(DPKG_SHLIBDEPS_PROGRAM)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
else()
  set(CPACK_DEBIAN_PACKAGE_DEPENDS
      "libc6 (>= 2.34), libgcc-s1 (>= 3.0), libstdc++6 (>= 12), libncursesw6 (>= 6), libtinfo6 (>= 6), libpugixml1v5 (>= 1.11), libutf8proc2 (>= 2.5), libsqlite3-0 (>= 3.35), libhunspell-1.7-0 (>= 1.7)")
endif()
# cpack would otherwise rebuild every target, tests included, before packaging;
# the Makefile builds first anyway.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY TRUE)
include(CPack)

if(VOCAMIRA_TESTS)
  add_subdirectory(tools/screenshot)
endif()
