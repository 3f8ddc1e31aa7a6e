# Read by ctest after the online tests are listed: a suite whose name ends in "Long" plays whole matches in real time
# and also carries the label "long"; the session journeys play every online mode in a row, in real time, in the
# default run, the city's missions drive to givers whose offers move in real time, and the two backends' evening plays
# five modes in a row.
foreach(test IN LISTS zentaro-online-tests_TESTS)
  if(test MATCHES "^[^.]+Long\\.")
    set_tests_properties("${test}" PROPERTIES LABELS "online;long" TIMEOUT 900)
  elseif(test MATCHES "^(SessionJourney|CityMissions|TwoBackends)\\.")
    set_tests_properties("${test}" PROPERTIES TIMEOUT 1200)
  endif()
endforeach()
