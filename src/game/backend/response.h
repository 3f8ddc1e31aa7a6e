#pragma once

#include <string>

namespace zt {

class JsonFields;

/// What the backend answers to an acknowledged emit. An answer that carries a non-empty "user_id" or "idnumber"
/// assigns them to the profile: that is how the backend hands out ids.
struct Response {
  int status = 0;  ///< 1 means success; 3 asks for a new handshake.
  std::string description;
  int code = 0;  ///< A secondary result code.

  bool Success() const { return status == 1; }

  void Fields(JsonFields& f);
};

/// The failure of a backend call: the socket was not available, or the answer could not be read.
class APIException : public std::runtime_error {
 public:
  enum class RequestMethod { Rest = 0, Socket = 1 };
  APIException(bool isFromServer, RequestMethod method, const std::string& text)
      : std::runtime_error(text), IsFromServer(isFromServer), Method(method) {}
  bool IsFromServer;
  RequestMethod Method;
};

}  // namespace zt
