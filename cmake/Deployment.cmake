# The maker's deployment values: hosts, addresses and ids. The defaults are
# placeholders under the reserved "example" domain; a release build sets them.
set(QUORVANE_MAKER_HOST "www.holtwerk.example" CACHE STRING "Host of the maker's web site")
set(QUORVANE_SUPPORT_EMAIL "support@holtwerk.example" CACHE STRING "Address of the support mails")
set(QUORVANE_CONTACT_EMAIL "info@holtwerk.example" CACHE STRING "Maker's contact address shown in the About window")
set(QUORVANE_UPDATE_FEED_URL "https://www.holtwerk.example/updates/quor.plist" CACHE STRING "Address of the update feed")
set(QUORVANE_DONATE_HOST "www.payments.example" CACHE STRING "Host of the donation page")
set(QUORVANE_DONATE_BUTTON_ID "EXAMPLE0BUTTON" CACHE STRING "Donation button id")
set(QUORVANE_STORE_HOST "apps.store.example" CACHE STRING "Host of the app store page")
set(QUORVANE_STORE_ID "000000000" CACHE STRING "Product number in the app store")
set(QUORVANE_SHORT_LINK "https://short.example/quorvane" CACHE STRING "Short link to the product")
set(QUORVANE_TWITTER_HOST "twitter.example" CACHE STRING "Host of the microblogging service")
set(QUORVANE_TWITTER_PROFILE "/holtwerk" CACHE STRING "Path of the maker's profile there")
set(QUORVANE_FACEBOOK_HOST "www.facebook.example" CACHE STRING "Host of the social network")
set(QUORVANE_FACEBOOK_PAGE "/holtwerk" CACHE STRING "Path of the maker's page there")
set(QUORVANE_BUILD_TOOL "" CACHE STRING
    "Build-tool release text of the long release text (empty: the compiler that builds it)")

# The compiler that builds this tree, by name and version ("GCC 12.2.0", "Clang 14.0.6").
set(QUORVANE_BUILD_TOOL_TEXT "${QUORVANE_BUILD_TOOL}")
if(QUORVANE_BUILD_TOOL_TEXT STREQUAL "")
  set(compiler_name "${CMAKE_CXX_COMPILER_ID}")
  if(compiler_name STREQUAL "GNU")
    set(compiler_name "GCC")
  endif()
  set(QUORVANE_BUILD_TOOL_TEXT "${compiler_name} ${CMAKE_CXX_COMPILER_VERSION}")
endif()

configure_file(${CMAKE_CURRENT_LIST_DIR}/deployment.h.in
               ${CMAKE_BINARY_DIR}/generated/deployment.h @ONLY)
