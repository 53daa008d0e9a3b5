// A small HTTP/1.1 server on 127.0.0.1 for the proxy's tests: one request per connection, answered
// by a handler with raw response bytes.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cctype>
#include <stdexcept>

#include <atomic>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace brivel::http {

// One parsed request as the server thread records it; the handler and requests() both see this
// form.
struct ReceivedRequest {
  std::string method;
  std::string target;
  // A repeated header keeps just its last value, because parsing assigns into the map.
  std::map<std::string, std::string> headers;  // lower-case names
  std::string body;
};

struct CannedResponse {
  std::string bytes;
  // Keeps the connection open after writing, as a server that stalls mid-response would.
  bool hold_open = false;
};

class TestHttpServer {
 public:
  using Handler = std::function<CannedResponse(const ReceivedRequest&)>;

  explicit TestHttpServer(Handler handler);
  ~TestHttpServer();
  TestHttpServer(const TestHttpServer&) = delete;
  TestHttpServer& operator=(const TestHttpServer&) = delete;

  std::string url(const std::string& path) const;
  std::vector<ReceivedRequest> requests() const;

 private:
  void serve();
  void answer(int connection);

  Handler handler_;
  int listener_ = -1;
  int port_ = 0;
  // Set by the destructor while the server thread reads it, hence atomic.
  std::atomic<bool> stopping_{false};
  // Guards requests_, which the server thread appends to while a test may be copying it.
  mutable std::mutex mutex_;
  std::vector<ReceivedRequest> requests_;
  // Filled by the server thread and read by the destructor after the join, so it needs no lock.
  std::vector<int> held_;
  std::thread thread_;
};



namespace test_server_detail {

inline std::string lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// Loops because send may take only part of the bytes. MSG_NOSIGNAL turns a client that has hung up
// into an error return instead of a SIGPIPE that would end the test process; the rest of the
// response is then dropped.
inline void write_all(int fd, const std::string& bytes) {
  size_t sent = 0;
  while (sent < bytes.size()) {
    ssize_t n = send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
    if (n <= 0) return;
    sent += static_cast<size_t>(n);
  }
}

}  // namespace test_server_detail

// "HTTP/1.1 <status> X" with the given header lines and body; Content-Length is added unless
// `with_length` is false (then the body ends when the connection closes).
inline std::string http_response(int status, const std::vector<std::string>& header_lines, const std::string& body,
                                 bool with_length = true) {
  // For example, status 200 with the line "A: b" and the body "hi" gives the status line,
  // Connection: close, A: b, Content-Length: 2, an empty line and hi.
  std::string out = "HTTP/1.1 " + std::to_string(status) + " X\r\nConnection: close\r\n";
  for (const auto& line : header_lines) out += line + "\r\n";
  if (with_length) out += "Content-Length: " + std::to_string(body.size()) + "\r\n";
  return out + "\r\n" + body;
}

inline TestHttpServer::TestHttpServer(Handler handler) : handler_(std::move(handler)) {
  listener_ = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // The zeroed address asks for port 0, so the kernel picks a free port; getsockname then writes
  // the chosen one back into the same address.
  socklen_t length = sizeof(address);
  if (listener_ < 0 || bind(listener_, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
      listen(listener_, 16) != 0 || getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    throw std::runtime_error("test server could not listen");
  }
  port_ = ntohs(address.sin_port);
  // Started last, because the thread uses the listener and the handler at once.
  thread_ = std::thread([this] { serve(); });
}

inline TestHttpServer::~TestHttpServer() {
  // The order matters: the flag ends the loop after the current poll or answer, and the join must
  // come before the closes because the thread still uses the listener and held_.
  stopping_ = true;
  thread_.join();
  for (int fd : held_) close(fd);
  close(listener_);
}

inline std::string TestHttpServer::url(const std::string& path) const {
  return "http://127.0.0.1:" + std::to_string(port_) + path;
}

inline std::vector<ReceivedRequest> TestHttpServer::requests() const {
  std::lock_guard lock(mutex_);
  return requests_;
}

inline void TestHttpServer::serve() {
  while (!stopping_) {
    pollfd waiting{listener_, POLLIN, 0};
    // The 20 ms timeout brings the loop back to the flag; a blocking accept would leave the
    // destructor waiting for a client.
    if (poll(&waiting, 1, 20) <= 0) continue;
    int connection = accept(listener_, nullptr, nullptr);
    // Answered on this same thread, so a slow handler delays the next connection.
    if (connection >= 0) answer(connection);
  }
}

inline void TestHttpServer::answer(int connection) {
  std::string data;
  char buffer[65536];
  size_t head_end;
  // The head may arrive in pieces, so the search repeats after each read. A client that closes
  // before the empty line is dropped without being recorded.
  while ((head_end = data.find("\r\n\r\n")) == std::string::npos) {
    ssize_t n = recv(connection, buffer, sizeof(buffer), 0);
    if (n <= 0) return void(close(connection));
    data.append(buffer, static_cast<size_t>(n));
  }
  ReceivedRequest request;
  size_t line_end = data.find("\r\n");
  std::string request_line = data.substr(0, line_end);
  size_t space = request_line.find(' ');
  request.method = request_line.substr(0, space);
  // In "GET /a HTTP/1.1" the spaces are at 3 and 6, so this takes 2 characters from index 4: "/a".
  request.target = request_line.substr(space + 1, request_line.rfind(' ') - space - 1);
  // head_end is where the last header line's own line break starts, so each find succeeds and the
  // last step moves past head_end. Without headers the loop does not run.
  for (size_t at = line_end + 2; at < head_end;) {
    size_t end = data.find("\r\n", at);
    std::string line = data.substr(at, end - at);
    size_t colon = line.find(':');
    std::string value = line.substr(colon + 1);
    // For an empty value the search gives npos, and the erase leaves an empty string.
    value.erase(0, value.find_first_not_of(' '));
    request.headers[test_server_detail::lower(line.substr(0, colon))] = value;
    at = end + 2;
  }
  request.body = data.substr(head_end + 4);
  // Without a Content-Length the body is whatever arrived together with the head.
  size_t expected = request.headers.count("content-length") ? std::stoul(request.headers["content-length"]) : 0;
  while (request.body.size() < expected) {
    ssize_t n = recv(connection, buffer, sizeof(buffer), 0);
    if (n <= 0) break;
    request.body.append(buffer, static_cast<size_t>(n));
  }
  {
    std::lock_guard lock(mutex_);
    // Recorded before the handler runs, so a test that has its answer also finds the request in
    // requests().
    requests_.push_back(request);
  }
  CannedResponse response = handler_(request);
  test_server_detail::write_all(connection, response.bytes);
  if (response.hold_open) {
    // Left open without a shutdown, so the client sees neither more bytes nor an end of stream
    // until the destructor runs.
    held_.push_back(connection);
  } else {
    shutdown(connection, SHUT_WR);
    close(connection);
  }
}

}  // namespace brivel::http
