/*
 * Keeps a process-wide map of texts, held in memory and mirrored to one encrypted file. Opening
 * fetches the key through Secrets, decrypts the file and fills the map; each change then encrypts
 * and replaces the whole file. Before opening and after closing there is no path, so the same
 * calls work on memory alone. One mutex covers opening, closing, reading and changing.
 */
#include "platform/security/protected_store.h"

#include <sodium.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>

#include "engine/base/json.h"
#include "engine/base/log.h"
#include "engine/base/set_aside.h"
#include "platform/security/secrets.h"

namespace zt {

namespace {

// An empty path means that no store is open. The transparent comparison lets the map be searched
// by a string view without building a string.
struct Store {
  std::mutex mutex;
  std::string path;
  std::string key;
  std::map<std::string, std::string, std::less<>> values;
  std::string notice;
};

Store& TheStore() {
  static Store store;
  return store;
}

// The caller holds the mutex. With a path set, the key must have its full length, which
// Secrets::Load ensures.
void Write(Store& store) {
  if (store.path.empty()) return;
  Json::Object members;
  for (const auto& [key, value] : store.values) members.emplace_back(key, value);
  const std::string plain = Json(std::move(members)).Dump();
  // The layout is nonce, authentication tag, ciphertext. An empty map dumps to the two bytes {},
  // so its file has 24 + 16 + 2 = 42 bytes.
  std::string sealed(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES + plain.size(), '\0');
  auto* nonce = reinterpret_cast<unsigned char*>(sealed.data());
  // The key stays the same from write to write, so every write needs a fresh nonce; repeating one
  // would expose relations between the texts. It is no secret and is stored in front.
  randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
  crypto_secretbox_easy(nonce + crypto_secretbox_NONCEBYTES, reinterpret_cast<const unsigned char*>(plain.data()),
                        plain.size(), nonce, reinterpret_cast<const unsigned char*>(store.key.data()));
  // A failed write is logged and not thrown. The value stays in memory, and the next change tries
  // the whole map again.
  try {
    Secrets::WriteOwnerOnly(store.path, sealed);
  } catch (const std::exception& error) {
    Log::Error("The protected store could not be written: {}", error.what());
  }
}

}  // namespace

void ProtectedStore::Open(const std::string& folder) {
  // Comes before the lock and before any change, so if it throws, the store that was open stays as
  // it was. It also initialises libsodium for the calls below.
  const Secrets secrets = Secrets::Load(folder);
  Store& store = TheStore();
  std::lock_guard lock(store.mutex);
  store.path = (std::filesystem::path(folder) / "protected.bin").string();
  store.key = secrets.storeKey;
  store.values.clear();
  store.notice.clear();
  // No file is the normal first start, not a loss, so no notice is set.
  if (!std::filesystem::exists(store.path)) return;
  std::ifstream in(store.path, std::ios::binary);
  std::stringstream buffer;
  buffer << in.rdbuf();
  const std::string sealed = buffer.str();
  bool read = false;
  // A shorter file cannot hold nonce and tag, and the unsigned subtraction below would wrap round.
  if (sealed.size() >= crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES) {
    const auto* nonce = reinterpret_cast<const unsigned char*>(sealed.data());
    std::string plain(sealed.size() - crypto_secretbox_NONCEBYTES - crypto_secretbox_MACBYTES, '\0');
    // Verifies the tag before decrypting, so a wrong key or a single altered byte fails here and
    // no partial text is used.
    if (crypto_secretbox_open_easy(reinterpret_cast<unsigned char*>(plain.data()), nonce + crypto_secretbox_NONCEBYTES,
                                   sealed.size() - crypto_secretbox_NONCEBYTES, nonce,
                                   reinterpret_cast<const unsigned char*>(store.key.data())) == 0) {
      if (const auto json = Json::TryParse(plain); json && json->IsObject()) {
        for (const auto& [key, value] : json->Members()) {
          if (value.IsString()) store.values[key] = value.AsString();
        }
        read = true;
      }
    }
  }
  // Moving the file away keeps the next write from replacing it. The store stays open and empty;
  // if the move fails, the log carries the error in place of the new name.
  if (!read) {
    std::string aside;
    try {
      aside = SetAsideDamaged(store.path);
    } catch (const std::filesystem::filesystem_error& error) {
      aside = error.what();
    }
    Log::Error("The protected store could not be read; it was set aside as {}", aside);
    store.notice = kSignInLost;
  }
}

const std::string& ProtectedStore::OpeningNotice() { return TheStore().notice; }

// Nothing needs saving here, since each change was written when it was made. Clearing the path is
// what turns later writes off.
void ProtectedStore::Close() {
  Store& store = TheStore();
  std::lock_guard lock(store.mutex);
  store.path.clear();
  store.notice.clear();
  store.key.clear();
  store.values.clear();
}

// Returns a copy made under the lock, so a later change cannot touch what the caller holds.
std::string ProtectedStore::Get(std::string_view key) {
  Store& store = TheStore();
  std::lock_guard lock(store.mutex);
  const auto found = store.values.find(key);
  return found == store.values.end() ? std::string() : found->second;
}

void ProtectedStore::Set(std::string_view key, std::string_view value) {
  Store& store = TheStore();
  std::lock_guard lock(store.mutex);
  if (value.empty()) {
    const auto found = store.values.find(key);
    // Deleting an absent key changes nothing, so the file is not rewritten.
    if (found == store.values.end()) return;
    store.values.erase(found);
  } else {
    store.values[std::string(key)] = std::string(value);
  }
  Write(store);
}

}  // namespace zt
