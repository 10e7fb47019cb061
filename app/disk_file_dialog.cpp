#include "app/disk_file_dialog.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace tavlin {

namespace {

constexpr int kRowRole = Qt::UserRole;

}  // namespace

DiskFileDialog::DiskFileDialog(const DiskFileRequest& request, QWidget* parent)
    : QDialog(parent), list_(new QTreeWidget(this)), buttons_(new QDialogButtonBox(this)) {
  setWindowTitle(request.title);
  auto* prompt = new QLabel(request.prompt, this);
  prompt->setWordWrap(true);
  list_->setRootIsDecorated(false);
  list_->setUniformRowHeights(true);
  list_->setHeaderLabels({tr("File"), tr("Start"), tr("Length"), tr("Screen")});
  for (int row = 0; row < int(request.rows.size()); ++row) {
    const DiskFileRow& r = request.rows[size_t(row)];
    auto* item = new QTreeWidgetItem(list_, {r.name, r.start, r.length, r.mode});
    item->setData(0, kRowRole, row);
    item->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
    item->setTextAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
    if (!r.fits) item->setFlags(Qt::ItemNeverHasChildren);
  }
  for (int column = 0; column < list_->columnCount(); ++column) list_->resizeColumnToContents(column);
  // The first file that may be picked is highlighted, so Enter loads it.
  for (int i = 0; i < list_->topLevelItemCount(); ++i)
    if (list_->topLevelItem(i)->flags() & Qt::ItemIsEnabled) {
      list_->setCurrentItem(list_->topLevelItem(i));
      break;
    }
  buttons_->setStandardButtons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  buttons_->button(QDialogButtonBox::Ok)->setText(tr("Load"));
  buttons_->button(QDialogButtonBox::Ok)->setEnabled(currentRow().has_value());
  connect(buttons_, &QDialogButtonBox::accepted, this, [this] {
    if (currentRow()) accept();
  });
  connect(buttons_, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(list_, &QTreeWidget::currentItemChanged, this,
          [this] { buttons_->button(QDialogButtonBox::Ok)->setEnabled(currentRow().has_value()); });
  // A double-click on a dimmed file leaves the highlighted one where it was: nothing is picked.
  connect(list_, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) {
    if (item == list_->currentItem() && currentRow()) accept();
  });
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(prompt);
  layout->addWidget(list_);
  layout->addWidget(buttons_);
  resize(std::max(list_->header()->length() + 60, 360), 300);
  list_->setFocus();
}

std::optional<int> DiskFileDialog::currentRow() const {
  const QTreeWidgetItem* item = list_->currentItem();
  if (!item || !(item->flags() & Qt::ItemIsEnabled)) return std::nullopt;
  return item->data(0, kRowRole).toInt();
}

std::optional<int> DiskFileDialog::choice() const {
  return result() == QDialog::Accepted ? currentRow() : std::nullopt;
}

}  // namespace tavlin
