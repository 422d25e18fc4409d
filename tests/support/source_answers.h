#pragma once
// Answers of the two JSON services in their documented shape, for the tests
// of the parsers and of the saved-file reader: one draw row of each, and the
// page around rows.

#include <string>

namespace ssq::test {

// zhcw: draw 2025059 with its first prize.
inline const std::string kZhcwRow =
    R"j({"issue":"2025059","openTime":"2025-05-27","frontWinningNum":"04 10 11 12 13 24",)j"
    R"j("seqFrontWinningNum":"11 24 12 13 10 04","backWinningNum":"01","seqBackWinningNum":"01",)j"
    R"j("saleMoney":"357078086","prizePoolMoney":"2266201070","week":"星期二",)j"
    R"j("winnerDetails":[{"awardEtc":"1","baseBetWinner":{"awardNum":"5","awardMoney":"5000000"}}]})j";

// A zhcw page (the first of two) holding `rows`, with its result code and message.
inline std::string zhcw(const std::string& rows, const std::string& code = "000000",
                        const std::string& message = "") {
    return R"j({"resCode":")j" + code + R"j(","resCodeMsg":")j" + message +
           R"j(","pageNum":"1","pageSize":"30","total":"2","pages":"2","data":[)j" + rows + "]}";
}

// cwl: draw 2023118, its prize table not yet published.
inline const std::string kCwlRow =
    R"j({"name":"双色球","code":"2023118","date":"2023-10-15(日)","week":"日",)j"
    R"j("red":"01,02,11,19,25,29","blue":"05","sales":"416077564","poolmoney":"2354656592",)j"
    R"j("content":"","prizegrades":[{"type":1,"typenum":"_","typemoney":"_"}]})j";

// A cwl page holding `rows`, with its state.
inline std::string cwl(const std::string& rows, const std::string& state = "0") {
    return R"j({"state":)j" + state + R"j(,"message":"查询成功","pageCount":1,"result":[)j" + rows +
           "]}";
}

} // namespace ssq::test
