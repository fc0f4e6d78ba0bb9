#include "platform/http/HttpClient.h"

#include <gtest/gtest.h>

#include <atomic>

#include "services/backend/PngImage.h"
#include "tests/platform/http/LocalHttpServer.h"

namespace platform {
namespace {

using carrom::testing::LocalHttpServer;

class HttpClientTest : public ::testing::Test {
  protected:
    void SetUp() override {
        server.server.Get("/text", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("hello", "text/plain");
        });
        server.server.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
            res.status = 404;
            res.set_content("gone", "text/plain");
        });
        server.server.Post("/echo", [this](const httplib::Request& req, httplib::Response& res) {
            seenContentType = req.get_header_value("Content-Type");
            res.set_content(req.body, "text/plain");
        });
        server.server.Get("/slow", [](const httplib::Request&, httplib::Response& res) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1500));
            res.set_content("late", "text/plain");
        });
        server.server.Get("/query", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(req.get_param_value("n") + "|" + std::to_string(req.params.size()), "text/plain");
        });
        server.server.Get("/picture.png", [](const httplib::Request&, httplib::Response& res) {
            carrom::backend::RgbaImage img{
                2, 2, {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 9, 8, 7, 6}};
            res.set_content(carrom::backend::EncodePng(img), "image/png");
        });
        server.Start();
        client.SetTimeouts(2, 5);
    }

    HttpRequestPtr Wait(HttpRequestPtr r) {
        EXPECT_TRUE(client.WaitFor(r, 10)) << r->Url();
        return r;
    }

    LocalHttpServer server;
    HttpClient client;
    std::string seenContentType;
};

TEST_F(HttpClientTest, GetCompletesWithStatusAndText) {
    auto r = client.Get(server.Url("/text"));
    EXPECT_FALSE(r->Done());
    Wait(r);
    EXPECT_TRUE(r->Result().completed);
    EXPECT_EQ(r->Result().status, 200);
    EXPECT_EQ(r->Result().text, "hello");
    EXPECT_EQ(r->Result().error, "");
    EXPECT_EQ(client.InFlight(), 0u);
}

TEST_F(HttpClientTest, FailuresAreNotCompletedAndSayWhy) {
    auto notFound = Wait(client.Get(server.Url("/missing")));
    EXPECT_FALSE(notFound->Result().completed);
    EXPECT_EQ(notFound->Result().status, 404);
    EXPECT_NE(notFound->Result().error.find("404"), std::string::npos);

    int closedPort = server.Port();
    {
        // A port nobody listens on.
        LocalHttpServer other;
        other.Start();
        closedPort = other.Port();
    }
    auto refused = Wait(client.Get("http://127.0.0.1:" + std::to_string(closedPort) + "/x"));
    EXPECT_FALSE(refused->Result().completed);
    EXPECT_EQ(refused->Result().status, 0);
    EXPECT_FALSE(refused->Result().error.empty());

    auto bad = Wait(client.Get("file:///etc/passwd"));
    EXPECT_FALSE(bad->Result().completed);
}

TEST_F(HttpClientTest, TotalTimeoutEndsASlowAnswer) {
    client.SetTimeouts(1, 0.3);
    auto start = std::chrono::steady_clock::now();
    auto r = Wait(client.Get(server.Url("/slow")));
    EXPECT_FALSE(r->Result().completed);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(1200));
}

TEST_F(HttpClientTest, PostSendsTheBodyAndContentTypeExactly) {
    const std::string body = R"({"a":"b","n":1})";
    auto r = Wait(client.Post(server.Url("/echo"), body, "application/json"));
    EXPECT_TRUE(r->Result().completed);
    EXPECT_EQ(r->Result().text, body);
    EXPECT_EQ(seenContentType, "application/json");
}

TEST_F(HttpClientTest, ManyRequestsRunAtOnce) {
    std::vector<HttpRequestPtr> all;
    for (int i = 0; i < 8; ++i) all.push_back(client.Get(server.Url("/text")));
    EXPECT_EQ(client.InFlight(), 8u);
    for (auto& r : all) Wait(r);
    for (auto& r : all) EXPECT_TRUE(r->Result().completed);
}

TEST_F(HttpClientTest, PercentEncodedValuesCannotAddParameters) {
    const std::pair<std::string, std::string> values[] = {{"+94771234567", "+94771234567|1"},
                                                          {"1&admin=1", "1&admin=1|1"},
                                                          {"a b/c?d#e", "a b/c?d#e|1"},
                                                          {"සිංහල", "සිංහල|1"}};
    for (const auto& [value, expected] : values) {
        auto r = Wait(client.Get(server.Url("/query?n=" + PercentEncode(value))));
        EXPECT_EQ(r->Result().text, expected) << value;
    }
    EXPECT_EQ(PercentEncode("Az09-_.~"), "Az09-_.~");
    EXPECT_EQ(PercentEncode("+ &"), "%2B%20%26");
}

TEST_F(HttpClientTest, ImageDownloadDecodesPngAndRejectsOtherBytes) {
    auto r = Wait(client.GetImage(server.Url("/picture.png")));
    ASSERT_TRUE(r->Result().completed) << r->Result().error;
    ASSERT_TRUE(r->Picture());
    EXPECT_EQ(r->Picture()->width, 2);
    EXPECT_EQ(r->Picture()->height, 2);
    EXPECT_EQ(r->Picture()->rgba,
              (std::vector<uint8_t>{255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 9, 8, 7, 6}));

    auto text = Wait(client.GetImage(server.Url("/text")));
    EXPECT_FALSE(text->Result().completed);
    EXPECT_FALSE(text->Picture());

    // Another format reaches the decoder the engine installs.
    client.SetImageDecoder([](const std::string& bytes) -> std::optional<engine::Image> {
        if (bytes != "hello") return std::nullopt;
        return engine::Image{1, 1, {1, 2, 3, 4}};
    });
    auto decoded = Wait(client.GetImage(server.Url("/text")));
    EXPECT_TRUE(decoded->Result().completed);
    EXPECT_EQ(decoded->Picture()->rgba, (std::vector<uint8_t>{1, 2, 3, 4}));
}

}  // namespace
}  // namespace platform
