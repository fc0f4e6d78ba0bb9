/*
 * Turns the ticked reasons and the last opponent's number into a report, posts it and shows the
 * outcome in a label that hides itself. RememberOpponent stores the number under two keys and
 * LastOpponent reads it back; SubmitReport makes sure there is both an opponent and a reason
 * before it starts SendReport. Refusals, failures and success all go through ShowMessage.
 */
#include "game/backend/ReportUserManager.h"

#include "engine/GameObject.h"
#include "game/backend/BackendRecords.h"
#include "game/backend/DeviceKey.h"
#include "game/backend/LinkManager.h"
#include "game/menu/LevelManager.h"
#include "game/profile/StoredKeys.h"
#include "game/text/LocalizationManager.h"
#include "platform/http/HttpClient.h"
#include "platform/prefs/PlayerPrefs.h"

namespace game {

// With the first and third of three boxes ticked this gives "first, third". The separator depends
// on what is already in `out`, so unticked boxes leave no stray comma. Nothing ticked gives "",
// which SubmitReport takes as no reason.
std::string JoinSelectedReasons(const std::vector<ReasonToggle>& toggles) {
    std::string out;
    for (const auto& t : toggles) {
        if (!t.isOn) continue;
        if (!out.empty()) out += ", ";
        out += t.label;
    }
    return out;
}

ReportUserManager::ReportUserManager() : apiUrl(LinkManager::GetReportuserUrl) {}

void ReportUserManager::RememberOpponent(const std::string& phoneNumber) {
    // Both keys get the same value, so the second can stand in when the first is empty.
    keys::EndOPNumber.Set(phoneNumber);
    keys::LastOpponentNumber.Set(phoneNumber);
}

std::string ReportUserManager::LastOpponent() {
    const std::string current = keys::EndOPNumber.Get();
    return current.empty() ? keys::LastOpponentNumber.Get() : current;
}

void ReportUserManager::Start() {
    if (messageText) messageText->gameObject().SetActive(false);
}

void ReportUserManager::SubmitReport() {
    const std::string reason = GetSelectedReasons();
    // The reporter is this player and the one reported is the last opponent.
    reportingUser = LevelManager::instance ? LevelManager::instance->PhoneNumber
                                           : platform::PlayerPrefs::GetString("number");
    // Checked before the reason: a player with neither an opponent nor a ticked box sees the
    // opponent message.
    reportedUser = LastOpponent();
    // A report needs someone to name: without an online opponent on record there is nobody.
    if (reportedUser.empty()) {
        ShowMessage(LocalizationManager::Text("report_no_opponent"), 1, 0, 0, 1);
        return;
    }
    if (reason.empty()) {
        ShowMessage("Error: Please select at least one reason!", 1, 0, 0, 1);
        return;
    }
    StartCoroutine(SendReport(reportingUser, reportedUser, reason));
}

// The strings are taken by value so that the coroutine owns them; `reason` is a local of
// SubmitReport and may be gone while this still runs.
engine::Sequence ReportUserManager::SendReport(std::string reporting, std::string reported,
                                               std::string reason) {
    auto request = platform::HttpClient::Instance().Post(apiUrl, ReportBody(reporting, reported, reason),
                                                         "application/json", DeviceAuthorization());
    // A named awaiter: GCC 12 mishandles temporaries with captures inside co_await.
    engine::WaitUntil requestDone([request] { return request->Done(); });
    co_await requestDone;
    // A completed request is not yet a success: the reply's text decides between accepted and
    // refused.
    if (!request->Result().completed)
        ShowMessage("Network error! Please try again.", 1, 0, 0, 1);
    else if (IsReportAccepted(request->Result().text))
        ShowMessage("Report submitted successfully!", 0, 1, 0, 1);
    else
        ShowMessage("Failed to submit report!", 1, 0, 0, 1);
}

void ReportUserManager::ShowMessage(const std::string& text, float r, float g, float b, float a) {
    // Without a label the messages are dropped, but a report is still sent.
    if (!messageText) return;
    messageText->text = text;
    messageText->SetColor(engine::Color{r, g, b, a});
    messageText->gameObject().SetActive(true);
    // Each message has its own timer; an earlier one still running hides a later message.
    Invoke([label = messageText] { label->gameObject().SetActive(false); }, kMessageSeconds);
}

}  // namespace game
