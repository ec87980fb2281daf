// The driver's "net" command: runs frames until no web request is under way (or `timeout` seconds
// of game time have passed), waiting on the network between frames, never inside one, so game time
// keeps about the pace of the wall clock while it waits. It answers how many are still under way
// and every request that ended since the start.
//
//   {"cmd":"net","timeout":2}
//   {"frames":9,"ok":true,"pending":0,"requests":[{"bytes":312,"error":"","frame":4,"status":200,"url":"..."}]}
#include "platform/automation/Driver.h"
#include "platform/automation/DriverCommon.h"
#include "platform/automation/DriverValues.h"
#include "platform/services/Http.h"

namespace {

constexpr int FRAME_MILLISECONDS = 16;

Json WaitForNet(Driver& driver, const Json& command) {
    for (auto& [key, value] : command.items())
        if (key != "cmd" && key != "id" && key != "timeout")
            return DriverCommon::Fail("net takes only \"timeout\", not \"" + key + "\"");
    double timeout = 10;
    std::string error;
    if (!DriverCommon::ReadDuration(command, "timeout", timeout, error)) return DriverCommon::Fail(error);
    long ran = 0;
    if (Http::Pending() > 0)
        ran = driver.RunFrames(DriverValues::FramesFor(timeout), [] {
            if (Http::Pending() == 0) return true;
            Http::WaitForActivity(FRAME_MILLISECONDS);
            return false;
        });
    return {
        {"ok", true}, {"frames", ran}, {"pending", Http::Pending()}, {"requests", Http::FinishedAsJson()}};
}

const bool REGISTERED = [] {
    Driver::RegisterCommand("net", &WaitForNet);
    return true;
}();

}  // namespace
