const KIB = 1024
const MIB = 1024 * 1024

/** "N B" below 1 KiB, else KiB below 1 MiB, else MiB, with one decimal. */
export function formatTransferSize(bytes: number): string {
  if (bytes < KIB) return `${bytes} B`
  if (bytes < MIB) return `${(bytes / KIB).toFixed(1)} KiB`
  return `${(bytes / MIB).toFixed(1)} MiB`
}

/** " (received of total)" when the total is known, else empty. */
export function downloadSizeText(received: number, total: number | undefined): string {
  return total === undefined ? '' : ` (${formatTransferSize(received)} of ${formatTransferSize(total)})`
}
