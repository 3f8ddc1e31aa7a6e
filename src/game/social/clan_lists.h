#pragma once

#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "game/social/clan.h"

namespace zt {

class Button;
class Image;
class InputField;
class Routine;
class ShowOtherClan;
class Template;
class Text;

/// The parts every clan row shares: its place, the clan's name, its members and its limit, and its emblem.
class ClanRowBase : public Component {
 public:
  Ref<Text> order;
  Ref<Text> clanName;
  Ref<Text> currentPlayerCount;
  Ref<Text> maxplayerCount;
  Ref<Image> clanIcon;  ///< May be absent.

 protected:
  void Fill(int index, const Clan& clan, bool tint);
  Clan clan_;
};

/// A row of the creation tab's search: apply to the clan.
class FindClanItem : public ClanRowBase {
 public:
  Ref<Button> joinClan;

  void Initialize(int index, const Clan& clan);

 private:
  void Apply();
};

/// An invitation from a clan: accept or refuse it.
class ClanRequestItem : public ClanRowBase {
 public:
  Ref<Button> accept;
  Ref<Button> reject;

  void Initialize(int index, const Clan& clan);

 private:
  void Reply(bool accepted);
};

/// A row of the browse list: opens the clan's profile unless it keeps itself hidden.
class ShowClanItem : public ClanRowBase {
 public:
  Ref<Text> exp;
  Ref<Button> showClan;

  void Initialize(int index, const Clan& clan);

 private:
  void Show();
};

/// Shared by the clan lists: rows made from one template under one grid, the grid emptied on every new answer.
class ClanListBase : public Component {
 public:
  Asset<Template> prefab;
  Ref<SceneObject> grid;

 protected:
  void Empty();
  Ref<SceneObject> AddRow();
};

/// The creation tab's search list: random clans, or clans found by name, to apply to.
class ClanSearch : public ClanListBase {
 public:
  Ref<InputField> clanName;

  void GetRandomClans();
  void FindClans();

 protected:
  void OnEnable() override { GetRandomClans(); }

 private:
  void List(const std::vector<Clan>& clans);
};

/// The invitations the player has from clans.
class ClanRequest : public ClanListBase {
 public:
  void GetClanRequest();

 protected:
  void OnEnable() override { GetClanRequest(); }
};

/// The browse list of other clans, whose profiles it opens.
class ClanView : public ClanListBase {
 public:
  Ref<InputField> clanName;
  Ref<ShowOtherClan> otherClan;

  void GetViewRandomClans();
  void FindClans();
  void ViewOtherClan(const std::string& clanId);

 protected:
  void OnEnable() override { GetViewRandomClans(); }

 private:
  void StartListing(const std::vector<Clan>& clans);
  Routine Listing(std::vector<Clan> clans);
};

/// Another clan's profile with its members, without management controls.
class ShowOtherClan : public Component {
 public:
  Ref<Image> clanIcon;
  Ref<Text> clanName;
  Ref<Text> location;
  Ref<Text> description;
  Ref<Text> totalClanExp;
  Ref<SceneObject> grid;
  Ref<SceneObject> panel;
  Asset<Template> prefab;  ///< A member row with a `PlayerInCLan`.

  void ShowClanProfile(const std::string& clanId);

 private:
  Routine MemberListing(Clan clan);
};

}  // namespace zt
