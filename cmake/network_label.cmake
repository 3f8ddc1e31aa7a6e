# Read by ctest after the online tests are listed: a test played again on the test network's good or poor links (its
# name ends in "/good" or "/poor", before the note of its parameter), or one of a suite whose name begins with
# "Network", needs root and network namespaces, and carries the label "network" besides "online" (a test's labels only
# add up), so that `-LE network` leaves it out of the loopback tests.
foreach(test IN LISTS zentaro-online-tests_TESTS)
  if(test MATCHES "/(good|poor)( |$)" OR test MATCHES "^([^/]+/)?Network")
    if(test MATCHES "SessionJourney")
      # A whole evening of every mode, over slow lines.
      set_tests_properties("${test}" PROPERTIES LABELS "network" TIMEOUT 1500)
    else()
      set_tests_properties("${test}" PROPERTIES LABELS "network" TIMEOUT 600)
    endif()
  endif()
endforeach()
