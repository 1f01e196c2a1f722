#pragma once
// Paces interstitial ads: counts the calendar days on which the game was started, picks the pacing
// row in force for that count, grants free chances each day, and then makes every n-th chance due
// (stage mode) or a chance due once enough seconds passed since the last ad request (time mode). Its
// state is four preference entries under ProjectKey. Dates are stored in one invariant form, so a
// change of language or region on the device cannot break reading them back.
#include "engine/core/EnumValues.h"
#include "foundations/SceneSingletonDontDestory.h"

#include <string>
#include <vector>

class OmbrixInterstitialAdsController final
    : public SceneSingletonDontDestory<OmbrixInterstitialAdsController> {
public:
    enum class eAdsType : int { Stage = 0, Time = 1 };

    struct AdsData {
        int Day = 0;
        int FreeCnt = 0;
        int IntervalStage = 0;
        float IntervalTime = 0.0f;

        static constexpr auto Fields() {
            return eng::FieldList{
                eng::Tunable("Day", &AdsData::Day),
                eng::Tunable("FreeCnt", &AdsData::FreeCnt),
                eng::Tunable("IntervalStage", &AdsData::IntervalStage),
                eng::Tunable("IntervalTime", &AdsData::IntervalTime),
            };
        }
    };

    std::string ProjectKey;
    eAdsType AdsType = eAdsType::Stage;
    std::vector<AdsData> DataList;
    AdsData CurrData;

    static constexpr auto Fields() {
        return eng::FieldList{
            eng::Tunable("ProjectKey", &OmbrixInterstitialAdsController::ProjectKey),
            eng::Tunable("AdsType", &OmbrixInterstitialAdsController::AdsType),
            eng::Tunable("DataList", &OmbrixInterstitialAdsController::DataList),
            eng::Tunable("CurrData", &OmbrixInterstitialAdsController::CurrData),
        };
    }

    void SetLastAdsViewDateTimeToNow();
    void SubtractRemainPlayCountForAds();
    bool IsInterstitialAds(bool beCounting);

protected:
    void OnCreated() override;

private:
    void OnAccessGame();
    bool KeysBuilt() const { return !PfKeyRemainPlayCountForAds.empty(); }
    bool IntervalTimePassed();

    std::string LastAdsViewDateTimeStr();
    int AccessDayCount() const;
    void AccessDayCount(int value);
    int RemainPlayCountForAds() const;
    void RemainPlayCountForAds(int value);
    void LastAccessDate(const std::string& value);

    std::string PfKeyLastAdsViewDateTime;
    std::string PfKeyLastAccessDate;
    std::string PfKeyAccessDayCount;
    std::string PfKeyRemainPlayCountForAds;
    bool reportedUnreadableView_ = false;
};

constexpr eng::EnumRange<OmbrixInterstitialAdsController::eAdsType>
EnumValues(OmbrixInterstitialAdsController::eAdsType) {
    return {OmbrixInterstitialAdsController::eAdsType::Stage,
            OmbrixInterstitialAdsController::eAdsType::Time};
}
