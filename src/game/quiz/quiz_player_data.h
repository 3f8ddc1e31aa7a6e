#pragma once

#include <string>

#include "engine/base/ref.h"

namespace zt {

class Image;
class Text;
struct Sprite;
namespace realtime {
struct Player;
}

/// How hard a bot plays; kept on the record, though no bot reads it yet.
enum class BotDiffuculity { Easy, Medium, Hard };

/// One player of a quiz match: the name and picture the quiz screens show.
struct QPlayerData {
  BotDiffuculity diff = BotDiffuculity::Easy;
  std::string nickName;
  Asset<Sprite> icon;
  std::string iconName;  ///< The avatar icon id behind `icon`, as "iconName" publishes it.

  QPlayerData() = default;
  /// A blank name takes a bot name drawn from "botnames", else "UnknownPlayer" and a number; a missing icon takes a
  /// random avatar.
  QPlayerData(std::string name, std::string icon);

  /// A player of the realtime room: his user name and the avatar that his "iconName" names.
  static QPlayerData Of(const realtime::Player& player);
};

/// Shows a match player on a card: the name, and the picture where there is one (the card's own figure otherwise).
void ShowQuizPlayer(const QPlayerData& data, const Ref<Text>& name, const Ref<Image>& picture);

/// The players of the quiz match, carried from the matching screens into the quiz scene; lives for the process.
struct QuizPlayerDataSo {
  static constexpr const char* kBotNamesList = "Data/CustomSO/Variables/QuizRelated/NamesForBot";
  static constexpr int kIconCount = 54;

  static inline bool isBot = false;  ///< The opponent is the built-in bot.
  static inline QPlayerData playerData;
  static inline QPlayerData opponentsData;

  static void CreateBot();
};

}  // namespace zt
