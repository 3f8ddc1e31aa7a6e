# A theory test of 5 questions from the play screen, answered with the top left button each time, to its result.
until-scene "0-ASIL MENU" 60
until-text "PLAY AS GUEST" 20
tap "PLAY AS GUEST"
wait 3
tap "PLAY"
until-text "THEORY TEST"
tap "THEORY TEST"
until-text "5 QUESTIONS"
tap "5 QUESTIONS"
until-log "[TESTING] Started, Question Count: 5"
expect-text "1 / 5"
tap "/MenuCanvas/Screens/TheoryTest/Panel/Body/Test/QuestionCard/Answers0/Answer0"
wait 3.5
tap "NEXT"
expect-text "2 / 5"
tap "/MenuCanvas/Screens/TheoryTest/Panel/Body/Test/QuestionCard/Answers0/Answer0"
wait 3.5
tap "NEXT"
expect-text "3 / 5"
tap "/MenuCanvas/Screens/TheoryTest/Panel/Body/Test/QuestionCard/Answers0/Answer0"
wait 3.5
tap "NEXT"
expect-text "4 / 5"
tap "/MenuCanvas/Screens/TheoryTest/Panel/Body/Test/QuestionCard/Answers0/Answer0"
wait 3.5
tap "NEXT"
expect-text "5 / 5"
tap "/MenuCanvas/Screens/TheoryTest/Panel/Body/Test/QuestionCard/Answers0/Answer0"
wait 3.5
until-text "TEST COMPLETE" 5
expect-text "RIGHT ANSWERS"
expect-no-text "NEXT"
tap "TRY AGAIN"
expect-text "1 / 5"
