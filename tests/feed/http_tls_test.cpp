// https through the HTTP client: certificates are verified.

#include <cstdlib>
#include <string>
#include <thread>

#include <gtest/gtest.h>
#include <httplib.h>

#include "platform/http/http_client.h"
#include "support/feed_server_process.h"

namespace lumora::feed::testing {
namespace {

using test::TempDir;
using test::pump;

// Runs a real TLS server on loopback with a freshly made self-signed certificate and fetches from
// it through HttpClient. SetUp makes the key and certificate in the temporary directory, binds a
// port and serves from a second thread; get() then carries one request through and hands back its
// result. The two tests differ only in ca_file, so the outcome turns on trust alone.
class HttpTlsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The client connects to an IP address, so the address is also given as a subjectAltName
    // entry, not only as the CN.
    const std::string cmd =
        "openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -days 1"
        " -subj /CN=127.0.0.1 -addext subjectAltName=IP:127.0.0.1 -keyout " +
        key() + " -out " + cert() + " >/dev/null 2>&1";
    if (std::system(cmd.c_str()) != 0) GTEST_SKIP() << "no openssl command to make a certificate";
    server_ = std::make_unique<httplib::SSLServer>(cert().c_str(), key().c_str());
    ASSERT_TRUE(server_->is_valid());
    server_->Get("/taiwan/big_lotto_list.php", [](const httplib::Request&, httplib::Response& res) {
      res.set_content(R"([{"draw_no":"2"}])", "application/json");
    });
    port_ = server_->bind_to_any_port("127.0.0.1");
    ASSERT_GT(port_, 0);
    thread_ = std::thread([this] { server_->listen_after_bind(); });
  }
  void TearDown() override {
    // TearDown also runs after a skipped SetUp, when server_ is still null. stop() comes before
    // join() because listen_after_bind() returns only once the server stops.
    if (server_) server_->stop();
    if (thread_.joinable()) thread_.join();
  }

  std::string cert() const { return (dir_.path() / "cert.pem").string(); }
  std::string key() const { return (dir_.path() / "key.pem").string(); }
  std::string url() const {
    return "https://127.0.0.1:" + std::to_string(port_) + "/taiwan/big_lotto_list.php?";
  }

  platform::HttpResult get(platform::HttpOptions options) {
    platform::HttpClient http(options);
    platform::HttpResult out;
    http.get(url(), [&](platform::HttpResult r) { out = std::move(r); });
    pump(http);
    return out;
  }

  TempDir dir_;
  std::unique_ptr<httplib::SSLServer> server_;
  std::thread thread_;
  int port_ = 0;
};

TEST_F(HttpTlsTest, AnUntrustedCertificateFailsTheTransfer) {
  const auto r = get({});
  EXPECT_FALSE(r.transport_ok);
  EXPECT_FALSE(r.has_body);
  EXPECT_NE(r.error.find("certificate"), std::string::npos) << r.error;
}

TEST_F(HttpTlsTest, ATrustedCertificateGivesTheAnswer) {
  platform::HttpOptions trusting;
  // Self-signed, so the certificate is its own issuer and can serve as the CA file.
  trusting.ca_file = cert();
  const auto r = get(trusting);
  EXPECT_TRUE(r.transport_ok) << r.error;
  EXPECT_EQ(r.body, R"([{"draw_no":"2"}])");
}

}  // namespace
}  // namespace lumora::feed::testing
