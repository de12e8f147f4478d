#include "handoff/ShutdownBlock.h"

namespace Main {
TShutdownBlockCalls ShutdownBlockCalls;
std::function<HWND()> BlockOwner;

TShutdownBlock::TShutdownBlock() : window_(BlockOwner ? BlockOwner() : nullptr) {
    active_ = true;
    if (window_)
        ShutdownBlockCalls.Create(window_, L"分析用のブックを実行中です。表計算ソフトを終了して"
                                           L"からもう一度お試し下さい。");
}

TShutdownBlock::~TShutdownBlock() {
    active_ = false;
    if (window_) ShutdownBlockCalls.Destroy(window_);
}
} // namespace Main
