#pragma once

struct UseDrugModel;

// Hears the plan editor's saved record.
class DrugModelDelegate {
public:
    virtual ~DrugModelDelegate() = default;
    virtual void modelValue(const UseDrugModel& model) = 0;
};
