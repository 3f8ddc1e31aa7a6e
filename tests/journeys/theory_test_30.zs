# A theory test of 30 questions from the play screen, answered with the top left button each time, to its result.
until-scene "0-ASIL MENU" 60
until-text "PLAY AS GUEST" 20
tap "PLAY AS GUEST"
wait 3
tap "PLAY"
until-text "THEORY TEST"
tap "THEORY TEST"
until-text "30 QUESTIONS"
tap "30 QUESTIONS"
until-log "[TESTING] Started, Question Count: 30"
expect-text "1 / 30"
tap "/MenuCanvas/Screens/TheoryTest/Panel/Body/Test/QuestionCard/Answers0/Answer0"
wait 3.5
tap "NEXT"
expect-text "2 / 30"
tap "/MenuCanvas/Screens/TheoryTest/Panel/Body/Test/QuestionCard/Answers0/Answer0"
wait 3.5
tap "NEXT"
expect-text "3 / 30"
tap "/MenuCanvas/Screens/TheoryTest/Panel/Body/Test/QuestionCard/Answers0/Answer0"
wait 3.5
tap "NEXT"
expect-text "4 / 30"
tap "/MenuCanvas/Screens/TheoryTest/Panel/Body/Test/QuestionCard/Answers0/Answer0"
wait 3.5
tap "NEXT"
expect-text "5 / 30"
tap "/MenuCanvas/Screens/TheoryTest/Panel/Body/Test/QuestionCard/Answers0/Answer0"
wait 3.5
tap "NEXT"
expect-text "6 / 30"
tap "/MenuCanvas/Screens/TheoryTest/Panel/Body/Test/QuestionCard/Answers0/Answer0"
wait 3.5
tap "NEXT"
expect-text "7 / 30"
tap "/MenuCanvas/Screens/TheoryTest/Panel/Body/Test/QuestionCard/Answers0/Answer0"
wait 3.5
tap "NEXT"
expect-text "8 / 30"
tap "/MenuCanvas/Screens/TheoryTest/Panel/Body/Test/QuestionCard/Answers0/Answer0"
wait 3.5
tap "NEXT"
expect-text "9 / 30"
tap "/MenuCanvas/Screens/TheoryTest/Panel/Body/Test/QuestionCard/Answers0/Answer0"
wait 3.5
tap "NEXT"
expect-text "10 / 30"
tap "/MenuCanvas/Screens/TheoryTest/Panel/Body/Test/QuestionCard/Answers0/Answer0"
wait 3.5
tap "NEXT"
expect-text "11 / 30"
tap "/MenuCanvas/Screens/TheoryTest/Panel/Body/Test/QuestionCard/Answers0/Answer0"
wait 3.5
tap "NEXT"
expect-text "12 / 30"
tap "/MenuCanvas/Screens/TheoryTest/Panel/Body/Test/QuestionCard/Answers0/Answer0"
wait 3.5
tap "NEXT"
expect-text "13 / 30"
tap "/MenuCanvas/Screens/TheoryTest/Panel/Body/Test/QuestionCard/Answers0/Answer0"
wait 3.5
tap "NEXT"
expect-text "14 / 30"
tap "/MenuCanvas/Screens/TheoryTest/Panel/Body/Test/QuestionCard/Answers0/Answer0"
wait 3.5
tap "NEXT"
expect-text "15 / 30"
tap "/MenuCanvas/Screens/TheoryTest/Panel/Body/Test/QuestionCard/Answers0/Answer0"
wait 3.5
tap "NEXT"
expect-text "16 / 30"
tap "/MenuCanvas/Screens/TheoryTest/Panel/Body/Test/QuestionCard/Answers0/Answer0"
wait 3.5
tap "NEXT"
expect-text "17 / 30"
tap "/MenuCanvas/Screens/TheoryTest/Panel/Body/Test/QuestionCard/Answers0/Answer0"
wait 3.5
tap "NEXT"
expect-text "18 / 30"
tap "/MenuCanvas/Screens/TheoryTest/Panel/Body/Test/QuestionCard/Answers0/Answer0"
wait 3.5
tap "NEXT"
expect-text "19 / 30"
tap "/MenuCanvas/Screens/TheoryTest/Panel/Body/Test/QuestionCard/Answers0/Answer0"
wait 3.5
tap "NEXT"
expect-text "20 / 30"
tap "/MenuCanvas/Screens/TheoryTest/Panel/Body/Test/QuestionCard/Answers0/Answer0"
wait 3.5
tap "NEXT"
expect-text "21 / 30"
tap "/MenuCanvas/Screens/TheoryTest/Panel/Body/Test/QuestionCard/Answers0/Answer0"
wait 3.5
tap "NEXT"
expect-text "22 / 30"
tap "/MenuCanvas/Screens/TheoryTest/Panel/Body/Test/QuestionCard/Answers0/Answer0"
wait 3.5
tap "NEXT"
expect-text "23 / 30"
tap "/MenuCanvas/Screens/TheoryTest/Panel/Body/Test/QuestionCard/Answers0/Answer0"
wait 3.5
tap "NEXT"
expect-text "24 / 30"
tap "/MenuCanvas/Screens/TheoryTest/Panel/Body/Test/QuestionCard/Answers0/Answer0"
wait 3.5
tap "NEXT"
expect-text "25 / 30"
tap "/MenuCanvas/Screens/TheoryTest/Panel/Body/Test/QuestionCard/Answers0/Answer0"
wait 3.5
tap "NEXT"
expect-text "26 / 30"
tap "/MenuCanvas/Screens/TheoryTest/Panel/Body/Test/QuestionCard/Answers0/Answer0"
wait 3.5
tap "NEXT"
expect-text "27 / 30"
tap "/MenuCanvas/Screens/TheoryTest/Panel/Body/Test/QuestionCard/Answers0/Answer0"
wait 3.5
tap "NEXT"
expect-text "28 / 30"
tap "/MenuCanvas/Screens/TheoryTest/Panel/Body/Test/QuestionCard/Answers0/Answer0"
wait 3.5
tap "NEXT"
expect-text "29 / 30"
tap "/MenuCanvas/Screens/TheoryTest/Panel/Body/Test/QuestionCard/Answers0/Answer0"
wait 3.5
tap "NEXT"
expect-text "30 / 30"
tap "/MenuCanvas/Screens/TheoryTest/Panel/Body/Test/QuestionCard/Answers0/Answer0"
wait 3.5
until-text "TEST COMPLETE" 5
expect-text "RIGHT ANSWERS"
until-log "[ACHIEVEMENT] Completed: Answer30Questions" 5
