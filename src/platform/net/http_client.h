#pragma once

#include <string>

#include "platform/promise.h"

namespace zt::net {

struct HttpResponse {
  int status = 0;  ///< Such as 200.
  std::string body;
};

/// A small HTTP/1.1 client for plain "http://" addresses. The request runs on a worker thread and the promise settles
/// on the main thread, when the network is polled. It is rejected when the address is bad, the host cannot be
/// reached or `timeout` seconds pass; an answer with any status resolves it.
Promise<HttpResponse> HttpGet(const std::string& url, double timeout = 10);
Promise<HttpResponse> HttpPost(const std::string& url, const std::string& body,
                               const std::string& contentType = "application/json", double timeout = 10);

}  // namespace zt::net
