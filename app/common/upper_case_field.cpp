/*
 * Gives a line edit a validator, owned by the field, that upper-cases the text in place and
 * accepts every input.
 */
#include "app/common/upper_case_field.h"

#include <QLineEdit>
#include <QValidator>

namespace {

class UpperCaseValidator : public QValidator {
public:
    using QValidator::QValidator;

    State validate(QString& input, int&) const override
    {
        input = input.toUpper();
        return Acceptable;
    }
};

} // namespace

void MakeUpperCaseField(QLineEdit* field)
{
    field->setValidator(new UpperCaseValidator(field));
}
