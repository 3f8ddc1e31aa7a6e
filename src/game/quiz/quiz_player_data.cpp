/*
 * Builds the record of one quiz player and shows it on a card. A room player and the bot both go
 * through the same constructor, which replaces whatever is blank, so the bot is just a record
 * built from two empty strings. Failures while reading the bot names end in a log line and an
 * empty draw, and the constructor then falls back to a numbered name.
 */
#include "game/quiz/quiz_player_data.h"

#include <sstream>

#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/resources/resources.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"
#include "game/core/global_variable.h"
#include "game/online/net/room_properties.h"
#include "game/social/friend_panel.h"
#include "platform/realtime/realtime_client.h"

namespace zt {

namespace {

bool Blank(const std::string& text) { return text.find_first_not_of(" \t\r\n") == std::string::npos; }

std::string DrawBotName() {
  try {
    Asset<ListStringVariable> list = Resources::Load<ListStringVariable>(QuizPlayerDataSo::kBotNamesList);
    Asset<std::string> text = Resources::Load<std::string>("botnames");
    if (!list || !text) throw std::runtime_error("the bot names are missing");
    auto names = std::make_shared<std::vector<std::string>>();
    std::istringstream lines(*text);
    for (std::string line; std::getline(lines, line);) {
      // `getline` splits at the line feed only, so Windows line ends would leave a carriage return
      // on each name.
      if (!line.empty() && line.back() == '\r') line.pop_back();
      names->push_back(line);
    }
    list->SetValue(names);
    if (names->empty()) return {};
    return names->at(Rng().Range(0, static_cast<int>(names->size())));
  } catch (const std::exception& error) {
    Log::Error("The bot names could not be read: {}", error.what());
    return {};
  }
}

}  // namespace

QPlayerData::QPlayerData(std::string name, std::string iconId) : nickName(std::move(name)), iconName(std::move(iconId)) {
  // The draw comes before the name is checked, so a named player refills the list variable too.
  const std::string drawn = DrawBotName();
  if (Blank(nickName)) nickName = Blank(drawn) ? "UnknownPlayer" + std::to_string(Rng().Range(10, 9999)) : drawn;
  // An id that yields no picture is replaced together with the icon, which keeps `iconName` naming
  // the avatar shown.
  if (iconName.empty() || !(icon = ProfileIcon(iconName))) {
    iconName = std::to_string(Rng().Range(0, QuizPlayerDataSo::kIconCount));
    icon = ProfileIcon(iconName);
  }
}

QPlayerData QPlayerData::Of(const realtime::Player& player) {
  std::string icon;
  for (const auto& [key, value] : player.properties) {
    if (key == player_keys::IconName && value.Is<std::string>()) icon = value.As<std::string>();
  }
  return QPlayerData(player.userId, icon);
}

void ShowQuizPlayer(const QPlayerData& data, const Ref<Text>& name, const Ref<Image>& picture) {
  if (name) name->text = data.nickName;
  if (!picture) return;
  picture->sprite = data.icon;
  picture->SetEnabled(static_cast<bool>(data.icon));
}

void QuizPlayerDataSo::CreateBot() {
  Log::Info("BOT CREATED");
  isBot = true;
  opponentsData = QPlayerData("", "");
}

}  // namespace zt
