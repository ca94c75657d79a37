#pragma once
// The library's one message dialog: the Yes/No question, the OK-only
// warning and the danger question (with its own background picture), and
// the Save Profile dialog's confirmations. Shaped by its background picture
// and dragged by it; its Yes, No and OK buttons are added by the profile
// dialog's controller.
//
// Each showing takes an answer only from input that began once the person
// could have read it (LateInputGuard) and puts the focus on the safe answer: No in a question, which may lead
// to a write, OK in a notice. Escape answers as the close button does,
// Enter and space as the focused button, and Tab, Shift+Tab and the arrow
// keys move the focus between the answers shown.

#include <string>
#include <vector>

#include "KyPackage/Source/KyButton.h"
#include "platform/vcl/Form.h"
#include "platform/vcl/Image.h"
#include "platform/vcl/Label.h"
#include "profiledialog/IrregularWindowMaker.h"
#include "profiledialog/LateInputGuard.h"
#include "vessa/widget/Source/Flicker.h"

class TAskDialog : public TForm {
public:
    static constexpr int kWidth = 281;
    static constexpr int kHeight = 203;

    explicit TAskDialog(TComponent* owner);
    std::string ClassName() const override { return "TAskDialog"; }

    TImage* Background;
    TLabel* Message;
    TImage* WarnDialogBk;  // hidden: the danger question's background
    KyButtonTx* CloseButton;

    // The buttons the controller made for this dialog; they take the focus
    // and the keys from now on.
    void SetAnswerButtons(KyButtonTx* yes, KyButtonTx* no, KyButtonTx* ok);
    // Yes and No for a question, OK alone for a warning.
    void ShowQuestionButtons(bool question);
    KyButtonTx* YesButton() const { return m_yes; }
    KyButtonTx* NoButton() const { return m_no; }
    KyButtonTx* OkButton() const { return m_ok; }

    // Shows `text` as the question or notice. A text longer than the
    // message's place holds (a notice may name many settings) takes the
    // empty band under the header too.
    void SetMessage(const std::string& text);

    // Asks `text` with Yes and No, centred on the profile dialog: 6, 7, or
    // 2 from the close button.
    TModalResult AskCentered(const std::string& text);

    void Dispatch(TMessage& message) override;

protected:
    void CreateParams(TCreateParams& params) override;

private:
    void FormShow(TObject* sender);
    void AnswerKey(TObject* sender, WORD& key, TShiftState shift);
    void ButtonEnter(TObject* sender);
    // The answer buttons shown, left to right.
    std::vector<KyButtonTx*> ShownAnswers() const;
    void MoveFocus(int step);
    void FocusAnswer(KyButtonTx* button);

    IrregularWindowMaker m_shape;
    vessa::FlickerEliminator m_flicker;
    KyButtonTx* m_yes = nullptr;
    KyButtonTx* m_no = nullptr;
    KyButtonTx* m_ok = nullptr;
    // The answer that has (or gets back) the focus while the dialog shows.
    KyButtonTx* m_focused = nullptr;
    LateInputGuard m_guard;  // after m_flicker: unhooked before it
};

// Left and top that centre a window of `inner` size on one at `outer`,
// rounding toward zero (a smaller outer window gives negative offsets).
POINT CenteredOrigin(const RECT& outer, SIZE inner);
