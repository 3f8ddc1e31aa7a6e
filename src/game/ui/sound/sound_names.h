/*
 * Names audio clips as compile-time constants. The values leave out the "Audios/" folder because
 * SoundManager's loader puts it in front: `Emoji` becomes "Audios/OVSoundemoji". Being `inline`,
 * the constants can be included by several source files and still have one definition.
 */
#pragma once

/// The clips in "Audios/" that the sound features ask for.
namespace zt::SoundNames {
inline constexpr const char* Emoji = "OVSoundemoji";
inline constexpr const char* Q_GameOver = "OVSoundgame-over";
inline constexpr const char* Q_HurryUp = "OVSoundhurry-up";
inline constexpr const char* Q_MatchFound = "OVSound_Match-found";
inline constexpr const char* Q_Player1in = "OVSound_Player1-in";
inline constexpr const char* Q_Player2in = "OVSound_Player2-in";
// The values share no common prefix, so a path cannot be built from a constant's name; the string
// itself has to match the resource.
inline constexpr const char* Q_DuringMatchSearching = "Test-eslesme";
inline constexpr const char* Q_MatchSearchingButton = "OVSound_Start-searching-for-match-button";
inline constexpr const char* Q_ParkRAce_MatchSearchingButton = "multiplayer-eslesme";
inline constexpr const char* Q_QuestionsIn = "OVSoundquestions-in";
inline constexpr const char* Q_QuestionsOut = "OVSoundquestions-out";
inline constexpr const char* Q_RevengeNotification = "OVSoundrevenge-notification";
inline constexpr const char* Q_Rightanswer = "OVSoundright-answer";
inline constexpr const char* Q_RoundBegins = "OVSoundround-begins";
inline constexpr const char* Q_Victory = "OVSoundvictory";
inline constexpr const char* Q_WrongAnswerTimesUp = "OVSoundwronganswer";
inline constexpr const char* Q_CountdownInMenu = "OVSoundDriftSound";
// Same clip as `Q_CountdownInMenu`. SoundManager's cache sees both as one sound, and its Stop by
// name does not tell them apart.
inline constexpr const char* Q_SuccessRateIncrement = "OVSoundDriftSound";
inline constexpr const char* Q_OfflineTestBg = "OVSoundoffline-test";
inline constexpr const char* Q_OnlineTestBg = "Test-muzik";
inline constexpr const char* Q_Draw = "OVSoundDraw-sound-effect";
inline constexpr const char* R_Horn = "OVSoundhorndeneme";
inline constexpr const char* Q_OTDMatchSearch = "Online-Traffic-Eslesme";
}  // namespace zt::SoundNames
