/*
 * Turns a scenario list row into its built-in title; a title's place in the table is its row
 * number, so the order matters.
 */
#include "scenario/scenario_titles.h"

namespace {

constexpr const char* kTitles[kScenarioCount] = {
    "第２次朝鮮戦争・ソウル奪回戦",
    "第２次朝鮮戦争・仁川上陸作戦",
    "第２次朝鮮戦争・日本参戦！",
    "2つの中国・台湾海峡海戦",
    "2つの中国・台湾炎上！",
    "南沙諸島争奪戦",
    "印パ核戦争勃発!!",
    "第５次中東戦争・ゴラン高原の戦い",
    "第２次湾岸戦争",
    "再燃！コソボ紛争",
    "中国内戦・燃える紅旗",
    "日韓激突！・敵はイルボン",
    "日韓激突！・ソウル占領",
    "中国沖縄侵攻・幻の独立",
};

} // namespace

const char* GetScenarioTitle(int row) { return row >= 0 && row < kScenarioCount ? kTitles[row] : nullptr; }
