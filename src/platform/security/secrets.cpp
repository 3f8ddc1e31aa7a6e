/*
 * Supplies three secrets: a backend secret of 16 digits, a salt for short ids and the key of the
 * protected store. Loading reads them from a JSON file in the folder, fills in what is absent or
 * malformed, saves the result if anything was replaced, and then lets environment variables
 * override two of them. Generating makes a fresh set without touching the disk. The owner-only
 * writer is shared with the protected store.
 */
#include "platform/security/secrets.h"

#include <fcntl.h>
#include <sodium.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "engine/base/json.h"
#include "engine/base/log.h"
#include "engine/base/set_aside.h"

namespace zt {

namespace {

// The uniform call draws 0 to 9 with equal chance, where a random byte modulo 10 would favour the
// low digits.
std::string RandomDigits(int count) {
  std::string digits;
  for (int i = 0; i < count; ++i) digits += static_cast<char>('0' + randombytes_uniform(10));
  return digits;
}

std::string ToHex(const unsigned char* bytes, size_t size) {
  // libsodium also writes a terminating zero, so 12 bytes need room for 25 characters; the zero is
  // then dropped to leave 24.
  std::string hex(size * 2 + 1, '\0');
  sodium_bin2hex(hex.data(), hex.size(), bytes, size);
  hex.pop_back();
  return hex;
}

// Gives an empty string for text that is not hex. Load then sees a key of the wrong size and
// replaces it.
std::string FromHex(const std::string& hex) {
  std::string bytes(hex.size() / 2, '\0');
  size_t length = 0;
  if (sodium_hex2bin(reinterpret_cast<unsigned char*>(bytes.data()), bytes.size(), hex.data(), hex.size(), nullptr,
                     &length, nullptr) != 0) {
    return {};
  }
  bytes.resize(length);
  return bytes;
}

bool IsDigits(const std::string& text, size_t length) {
  return text.size() == length && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

// Writes a temporary file beside the target and renames it over, so a reader finds either the old
// contents or the new, never half of them. On failure it throws and the target stays untouched.
void Secrets::WriteOwnerOnly(const std::string& path, const std::string& contents) {
  const std::string temporary = path + ".new";
  ::unlink(temporary.c_str());
  // The mode applies only when open creates the file. Removing a leftover first and demanding a
  // new file ensures that the contents are never in a file with wider permissions.
  const int file = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (file < 0) throw std::runtime_error("cannot write " + temporary);
  size_t written = 0;
  // A write may take fewer bytes than asked, so the loop goes on from where it stopped.
  while (written < contents.size()) {
    const ssize_t n = ::write(file, contents.data() + written, contents.size() - written);
    if (n <= 0) {
      ::close(file);
      throw std::runtime_error("cannot write " + temporary);
    }
    written += static_cast<size_t>(n);
  }
  ::fsync(file);
  ::close(file);
  // Comes after the sync, so the final name does not point to contents that have yet to reach the
  // disk. Both paths are in one folder, as a rename cannot cross file systems.
  if (::rename(temporary.c_str(), path.c_str()) != 0) throw std::runtime_error("cannot replace " + path);
}

Secrets Secrets::Generate() {
  if (sodium_init() < 0) throw std::runtime_error("no random source");
  Secrets secrets;
  secrets.backendSecret = RandomDigits(16);
  unsigned char salt[12];
  randombytes_buf(salt, sizeof salt);
  secrets.shortIdSalt = ToHex(salt, sizeof salt);
  secrets.storeKey.assign(crypto_secretbox_KEYBYTES, '\0');
  crypto_secretbox_keygen(reinterpret_cast<unsigned char*>(secrets.storeKey.data()));
  // A variable that is set but empty counts as unset. The override is taken as it is, without the
  // check for 16 digits.
  if (const char* override = std::getenv("ZENTARO_BACKEND_SECRET"); override && *override) {
    secrets.backendSecret = override;
  }
  // A game on another machine must share the server's salt too, or its result ids would not decode there.
  if (const char* override = std::getenv("ZENTARO_SHORT_ID_SALT"); override && *override) {
    secrets.shortIdSalt = override;
  }
  return secrets;
}

Secrets Secrets::Load(const std::string& folder) {
  if (sodium_init() < 0) throw std::runtime_error("no random source");
  std::filesystem::create_directories(folder);
  const std::string path = (std::filesystem::path(folder) / "secrets.json").string();
  Secrets secrets;
  // Stays true when there is no file, so the first start writes one.
  bool changed = true;
  if (std::filesystem::exists(path)) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    const auto stored = Json::TryParse(text.str());
    if (stored && stored->IsObject()) {
      // A missing member or one of another type reads as empty, which fails the checks below like
      // any damaged value.
      const auto read = [&](const char* key) { return (*stored)[key].IsString() ? (*stored)[key].AsString() : ""; };
      secrets.backendSecret = read("backend_secret");
      secrets.shortIdSalt = read("short_id_salt");
      secrets.storeKey = FromHex(read("store_key"));
    }
    // One bad secret is enough to set the file aside and write a new one.
    changed = !IsDigits(secrets.backendSecret, 16) || secrets.shortIdSalt.size() < 8 ||
              secrets.storeKey.size() != crypto_secretbox_KEYBYTES;
    // Each secret is new from here on; the old file is kept, never written over.
    if (changed) Log::Error("The secrets file could not be read; it was set aside as {}", SetAsideDamaged(path));
  }
  // Each secret is tested by itself, so one that was read intact carries over into the new file.
  if (!IsDigits(secrets.backendSecret, 16)) secrets.backendSecret = RandomDigits(16);
  if (secrets.shortIdSalt.size() < 8) {
    unsigned char salt[12];
    randombytes_buf(salt, sizeof salt);
    secrets.shortIdSalt = ToHex(salt, sizeof salt);
  }
  // With a new key, an existing protected store no longer decrypts, and ProtectedStore::Open sets
  // it aside.
  if (secrets.storeKey.size() != crypto_secretbox_KEYBYTES) {
    secrets.storeKey.assign(crypto_secretbox_KEYBYTES, '\0');
    crypto_secretbox_keygen(reinterpret_cast<unsigned char*>(secrets.storeKey.data()));
  }
  // Saving comes before the overrides, so values from the environment hold for this run and do not
  // end up in the file.
  if (changed) {
    const Json stored = Json::Object{
        {"backend_secret", secrets.backendSecret},
        {"short_id_salt", secrets.shortIdSalt},
        {"store_key", ToHex(reinterpret_cast<const unsigned char*>(secrets.storeKey.data()), secrets.storeKey.size())},
    };
    WriteOwnerOnly(path, stored.Dump());
  }
  ::chmod(path.c_str(), 0600);
  if (const char* override = std::getenv("ZENTARO_BACKEND_SECRET"); override && *override) {
    secrets.backendSecret = override;
  }
  // A game on another machine must share the server's salt too, or its result ids would not decode there.
  if (const char* override = std::getenv("ZENTARO_SHORT_ID_SALT"); override && *override) {
    secrets.shortIdSalt = override;
  }
  return secrets;
}

}  // namespace zt
