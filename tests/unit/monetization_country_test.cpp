// What a country lookup's answer stores: the two letters of "cc", whatever else the answer holds;
// anything else stores nothing and says why.
#include <gtest/gtest.h>

#include "monetization/GameConfig.h"

namespace {

TEST(CountryCode, OnlyTwoLettersAToZAreTaken) {
    struct Case {
        const char* answer;
        const char* code;  // "" when nothing may be stored
    };
    const Case cases[] = {
        {R"({"cc":"DE"})", "DE"}, {R"({"ip":"203.0.113.7","cc":"DE","country":"Germany","cc2":"FR"})", "DE"},
        {R"({"cc":"de"})", ""},   {R"({"cc":"DEU"})", ""},
        {R"({"cc":"D"})", ""},    {R"({"cc":""})", ""},
        {R"({"cc":"D1"})", ""},   {R"({"cc":"\u00c4E"})", ""},
        {R"({"cc":49})", ""},     {R"({"cc":null})", ""},
        {R"({"cc":["DE"]})", ""}, {R"({"country":"DE"})", ""},
        {R"(["DE"])", ""},        {R"("DE")", ""},
        {R"({"cc":"DE")", ""},    {"<html>Service unavailable</html>", ""},
    };
    for (const Case& c : cases) {
        std::string problem;
        EXPECT_EQ(GameConfig::ReadCountryCode(c.answer, problem), c.code) << c.answer;
        EXPECT_EQ(problem.empty(), *c.code != '\0') << c.answer << ": " << problem;
    }
}

}  // namespace
