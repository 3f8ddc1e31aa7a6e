# Read by ctest after the unit tests are listed: gives the label "sanitize" to the tests of the servers, the decoders
# and the stores, which CI runs once more under AddressSanitizer and UBSan (ctest -L sanitize). A suite is named here
# once; its tests follow it.
set(sanitized_suites
  # The servers.
  BackendTest LocalServersTest RelayTest RelayNetworkTest DatagramSenders SignInTest ServerRestart SignInFlow
  # Mutated messages at the relay and the backend; MessageFuzzLong runs them for ten minutes when asked.
  MessageFuzz MessageFuzzLong
  # The decoders of what peers send.
  SocketIoPacketTest SocketIoTest SocketIoRetryTest RealtimeValueTest NetworkViewsTest JsonUtilsTest SignedTokenTest
  HashidsTest BackendApi LogConcealment
  # The stores.
  StoreDamage SqlTransactionTest PrefsCommit DamagedPrefs OrvanePrefsTest DatabaseTest PlayerManagerTest ChooseCloudOrLocalDataTest
  SecondDevice EmitQueueOffline)

foreach(test IN LISTS zentaro-tests_TESTS)
  string(REGEX MATCH "^[^.]+" suite "${test}")
  list(FIND sanitized_suites "${suite}" found)
  if(NOT found EQUAL -1)
    set_tests_properties("${test}" PROPERTIES LABELS sanitize)
  endif()
endforeach()
