#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/base/event.h"
#include "game/online/net/relay_callbacks.h"
#include "game/quiz/quiz_player_data.h"
#include "platform/realtime/network_views.h"

namespace zt {

class AnimatedTestPanel;
class Animator;
class Button;
class CanvasGroup;
class GameEvent;
class Image;
class Routine;
class Text;

/// A cue of the group test's animation: a segment in frames and the words that go with it.
struct AnimatedContent {
  float startTime = 0;  ///< Frames.
  float endTime = 0;    ///< Frames.
  std::string content;  ///< A text key: the answer's wording.
};

/// A question of the group test: the segment that asks it, and the segments of its answers.
struct AnimatedQuestion {
  AnimatedContent question;
  AnimatedContent correctAnswer;
  std::vector<AnimatedContent> wrongAnswers;  ///< The first three are used.
};

/// The group test, played by the players of one realtime room over one long animation, state "tf". Each question
/// is a segment of it; when the segment ends the animation freezes and four answers appear, the right one always on
/// the first button. A right answer plays its segment and waits for the next question; a wrong one plays its own and
/// eliminates the player, as does the time limit: an eliminated player leaves the realtime service and sees the
/// standing. The master counts who is ready and asks the next question once everybody left is.
class AnimatedTestController : public RelayCallbacks, public realtime::RemoteCallReceiver {
 public:
  static constexpr const char* kState = "tf";
  static constexpr int kQuestionCount = 5;

  Ref<Animator> anim;
  AnimatedQuestion SelectedQuestion;
  std::array<AnimatedQuestion, kQuestionCount> Q;  ///< Asked in this order, by the numbers 1 to 5.
  std::array<Ref<Text>, 4> qTexts;                 ///< The answer buttons' texts.
  Ref<SceneObject> mainPanel;
  Ref<SceneObject> YouLosePanel;
  Ref<SceneObject> WaitingForNextQuestionPanel;
  /// Shown to whoever answers the last question right.
  Ref<SceneObject> YouWinPanel;
  /// Starts the test; offered to the master until the first question comes.
  Ref<Button> SendQuestion;
  /// Shows the standing on the losing panel.
  Ref<Text> standingText;
  /// Shows the whole seconds left to answer.
  Ref<Text> timeText;
  /// The players' cards, one for each seat of the room: everybody who came, in the order of arrival; a player who
  /// has left the room keeps his card, marked out.
  std::vector<Ref<AnimatedTestPanel>> playerPanels;

  int16_t ReadyPlayers = 1;      ///< The master's count, itself included.
  int16_t QuestionProgress = 1;  ///< The number of the question last asked.
  int PlayerCount = 5;
  int PlayerWaitingForNextQuestion = 0;
  Ref<realtime::NetworkView> relayView;
  bool CorrectAnswer = false;
  bool AllPlayersReady = false;
  int MyStanding = 0;
  int QuestionIndex = 1;  ///< Counts the master's broadcasts.
  std::string correct;    ///< The shown text of the right answer.
  int totalFrame = 14670;
  float TimeLimit = 15;  ///< Seconds.
  float startIn = 3;     ///< Seconds from everybody's arrival to the first question.
  bool Eliminated = false;
  bool QuestionInProgress = false;

  /// Raised with the question number when a question begins to play.
  Event<int> onQuestion;

  void BroadcastQuestion(int SQuestion);
  void SetQuestionUI(const AnimatedQuestion& que);
  void OnClick_Button(int index);
  void Lose(int index);
  void TimesUp();
  /// Whether the animation has passed the frame.
  bool Reached(float frame) const;
  /// Starts the animation at the frame and lets it play.
  void PlayFrom(float frame);
  void Freeze();

  bool OnRemoteCall(std::string_view method, const realtime::ValueArray& arguments,
                    const realtime::MessageInfo& info) override;
  void OnMasterClientSwitched(int actor) override;
  void OnPlayerEnteredRoom(const realtime::Player& player) override;
  void OnPlayerLeftRoom(const realtime::Player& player) override;
  void OnPlayerPropertiesUpdate(const realtime::Player& player, const realtime::ValueTable& changes) override;

  /// Fills the cards from the room: its players, and those who have left it.
  void ShowPlayers();

  /// The number of players in the room, this one included.
  static int RoomPlayerCount();

 protected:
  void OnStart() override;
  void OnUpdate() override;

 private:
  friend Routine PlayQuestion(Ref<AnimatedTestController>, AnimatedQuestion);
  friend Routine WaitForEndOfAnimation(Ref<AnimatedTestController>);

  void BroadcastQuestionRPC(int number, const realtime::MessageInfo& info);
  void PlayerReady(int sender);
  void ReadyForNextQuestion(int sender);
  void SendReady();
  void Eliminate();
  void ShowSeconds(int seconds);
  bool Waiting() const { return CorrectAnswer && !QuestionInProgress && !Eliminated; }

  /// Everybody who has been in the room, by actor number.
  std::map<int, QPlayerData> seen_;
  std::set<int> ready_;    ///< On the master: who reported ready, besides itself.
  std::set<int> waiting_;  ///< On the master: who answered the question right, itself included.
  int shownSeconds_ = -1;
  bool asked_ = false;  ///< A question has come.
  bool finished_ = false;
};

/// A player's card in the group test: his name and avatar. A player who has left the room is shown dimmed and out.
class AnimatedTestPanel : public Component {
 public:
  Ref<Text> myNameText;
  Ref<Image> playerIcon;
  Ref<CanvasGroup> look;     ///< The name and picture, dimmed once the player has left the room.
  Ref<SceneObject> outMark;  ///< Shown once the player has left the room.
  bool PlayerFound = false;  ///< The card shows a player who is in the room.

  void ParseUI(const QPlayerData& data);
  /// Marks the card's player in the room or gone from it.
  void SetFound(bool found);
};

/// Opens the group test's way in: raises `playAna`, then `SetAnimTestLobby`, then shows `onlineParkObj`.
class AnimatedTestSetup : public Component {
 public:
  Asset<GameEvent> playAna;
  Asset<GameEvent> SetAnimTestLobby;
  Ref<SceneObject> onlineParkObj;

  void Setup();
};

}  // namespace zt
