# Which addresses and keys a build takes. Run by: cmake -P tests/Project/UpdateFeed.cmake
include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/UpdateFeed.cmake)
set(KEY "iojj3XQJ8ZX9UtstPLpdcspnCb8dlBIb83SIAbQPb1w=")

function(expect WANTED FEED KEY)
  quillane_is_update_feed(IS "${FEED}" "${KEY}")
  if(NOT IS STREQUAL WANTED)
    message(SEND_ERROR "'${FEED}' with the key '${KEY}' is ${IS} instead of ${WANTED}")
  endif()
endfunction()

foreach(FEED https://example.org https://example.org/ https://example.org:8443/a/feed?of=b@c)
  expect(TRUE "${FEED}" "${KEY}")
endforeach()
foreach(FEED "" example.org http://example.org/feed https:// https:///feed " https://example.org"
    https://alex@example.org/feed https://alex:secret@example.org https://@example.org/)
  expect(FALSE "${FEED}" "${KEY}")
endforeach()
foreach(OTHER "" "iojj3XQJ8ZX9UtstPLpdcspnCb8dlBIb83SIAbQPb1w" "iojj3XQJ8ZX9UtstPLpdcspnCb8dlBIb83SIAbQPb1==w"
    "iojj3XQJ8ZX9UtstPLpdcspnCb8dlBIb83SIAbQPb1!=" "AAiojj3XQJ8ZX9UtstPLpdcspnCb8dlBIb83SIAbQPb1w=")
  expect(FALSE https://example.org/feed "${OTHER}")
endforeach()
