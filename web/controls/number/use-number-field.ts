// The number field's state machine: idle, editing a typed entry, scrubbing; one interaction, one mutation.
import { computed, nextTick, onBeforeUnmount, ref, watch } from 'vue'
import { bindableValueContext, type MutationReason } from '../bindable/bindable-value-context'
import { MIXED, type MaybeMixed } from '../selection/mixed'
import { evaluateNumberInput, type NumberErrorCode, type ParseResult } from './evaluate-expression'
import { trackScrub } from './number-scrub'
import { clampNumber, normalizeNumber, stepNumber } from './number-values'

export type EditPolicy = 'editable' | 'readonly' | 'detach-on-edit'

export interface NumberFieldProps {
  modelValue: MaybeMixed<number>
  min: number
  max: number
  step: number
  sensitivity: number
  placeholder: string
  ariaLabel?: string
  disabled: boolean
  bound: boolean
  editPolicy: EditPolicy
}

export interface NumberFieldEmit {
  (event: 'update:modelValue', value: number): void
  (event: 'commit', value: number, startValue: number): void
  (event: 'editing-change', editing: boolean): void
  (event: 'invalid', text: string, code: NumberErrorCode): void
  (event: 'detach-request', reason: MutationReason): void
}

const PLAIN_NUMBER = /^\s*(?:\d+\.?\d*|\.\d+)(?:[eE][+-]?\d+)?\s*$/u

export function useNumberField(props: NumberFieldProps, emit: NumberFieldEmit) {
  const bindable = bindableValueContext.optional()
  const editing = ref(false)
  const scrubbing = ref(false)
  const draft = ref('')
  const invalidReason = ref<NumberErrorCode | null>(null)
  let live = 0
  let startValue = 0
  let startMixed = false
  // The text the field wrote into the draft and the value it stands for: read as an entry, a negative value's
  // text is relative ("-67" subtracts 67), so the untouched draft stands for its value instead.
  let placed: { text: string; value: number } | null = null
  let mutating = false
  let input: HTMLInputElement | null = null
  let releaseScrub: (() => void) | null = null

  const mixed = computed(() => bindable?.state.value === 'mixed' || props.modelValue === MIXED)
  const numericValue = computed(() => {
    const resolved = bindable?.state.value === 'bound' ? bindable.resolvedValue.value : undefined
    if (typeof resolved === 'number') return resolved
    return typeof props.modelValue === 'number' ? props.modelValue : 0
  })
  const displayValue = computed(() => (mixed.value ? '' : String(normalizeNumber(numericValue.value))))
  const bound = computed(() => (bindable ? bindable.state.value === 'bound' : props.bound))
  const policy = computed<EditPolicy>(() => {
    if (!bindable) return props.editPolicy
    const owner = bindable.policy.value
    return owner === 'readonly-when-bound' ? 'readonly' : owner === 'detach-on-edit' ? 'detach-on-edit' : 'editable'
  })
  const effectiveStep = computed(() => (Number.isFinite(props.step) && props.step > 0 ? props.step : 1))
  const editable = computed(() => !props.disabled && !(bound.value && policy.value === 'readonly'))

  live = numericValue.value
  watch(numericValue, (value) => {
    if (!editing.value && !scrubbing.value) live = value
  })

  function startInteraction(): void {
    startValue = numericValue.value
    startMixed = mixed.value
    live = startValue
    placed = null
    mutating = false
    invalidReason.value = null
  }

  function beginMutation(reason: MutationReason): boolean {
    if (mutating) return true
    if (!editable.value) return false
    if (bindable) {
      if (!bindable.beginMutation(reason)) return false
    } else if (bound.value && policy.value === 'detach-on-edit') {
      emit('detach-request', reason)
    }
    mutating = true
    return true
  }

  function endMutation(commit: boolean): void {
    if (!mutating) return
    mutating = false
    if (commit) bindable?.commitMutation()
    else bindable?.cancelMutation()
  }

  function applyValue(value: number): void {
    live = normalizeNumber(clampNumber(value, props.min, props.max))
    if (bindable?.applyValue(live)) return
    if (live !== props.modelValue) emit('update:modelValue', live)
  }

  // A mixed start has no single value to go back to: its nodes are restored by the mutation's rollback.
  function revert(): void {
    if (startMixed || (live === startValue && mixed.value === startMixed)) return
    applyValue(startValue)
  }

  function setEditing(value: boolean): void {
    if (editing.value === value) return
    editing.value = value
    emit('editing-change', value)
  }

  function finishCommit(): void {
    if (live !== startValue || startMixed) emit('commit', live, startValue)
    endMutation(true)
  }

  function startEdit(): void {
    if (editing.value || !editable.value) return
    startInteraction()
    if (startMixed) draft.value = ''
    else placeDraft(normalizeNumber(startValue))
    setEditing(true)
    void nextTick(() => {
      input?.focus()
      input?.select()
    })
  }

  function placeDraft(value: number): void {
    draft.value = String(value)
    placed = Number.isFinite(value) ? { text: draft.value, value } : null
  }

  function evaluateDraft(): ParseResult {
    if (placed && draft.value === placed.text) return { ok: true, value: placed.value, kind: 'absolute' }
    return evaluateNumberInput(draft.value, { current: startValue, max: props.max, mixed: startMixed })
  }

  function setDraft(text: string): void {
    if (text === draft.value) return
    if (!beginMutation('edit')) return
    draft.value = text
    if (PLAIN_NUMBER.test(text) && !startMixed) applyValue(Number(text))
  }

  function commitEdit(): void {
    if (!editing.value) return
    const text = draft.value
    const result = evaluateDraft()
    if (!result.ok) {
      invalidReason.value = result.error
      revert()
      setEditing(false)
      endMutation(false)
      emit('invalid', text, result.error)
      return
    }
    const changes = result.value !== startValue || startMixed
    if (changes && !beginMutation('edit')) {
      setEditing(false)
      return
    }
    applyValue(result.value)
    setEditing(false)
    finishCommit()
  }

  function cancelEdit(): void {
    if (!editing.value) return
    revert()
    invalidReason.value = null
    setEditing(false)
    endMutation(false)
  }

  function stepBy(event: KeyboardEvent): void {
    event.preventDefault()
    if (!editing.value) startInteraction()
    if (!beginMutation('step')) return
    let base = live
    if (editing.value) {
      const result = evaluateDraft()
      if (result.ok) base = result.value
    }
    const direction = event.key === 'ArrowUp' ? 1 : -1
    applyValue(stepNumber(base, direction, effectiveStep.value, event, props.min, props.max))
    placeDraft(live)
    if (!editing.value) finishCommit()
  }

  function keydown(event: KeyboardEvent): void {
    if (event.key === 'ArrowUp' || event.key === 'ArrowDown') stepBy(event)
    else if (event.key === 'Enter') {
      event.preventDefault()
      commitEdit()
    } else if (event.key === 'Escape') {
      if (editing.value) event.preventDefault()
      cancelEdit()
    }
  }

  function startScrub(event: PointerEvent): void {
    if (!editable.value || editing.value) return
    event.preventDefault()
    startInteraction()
    let running = live
    releaseScrub?.()
    releaseScrub = trackScrub(event, {
      begin() {
        if (!beginMutation('scrub')) return false
        scrubbing.value = true
        return true
      },
      move(deltaX) {
        running += deltaX * effectiveStep.value * props.sensitivity
        applyValue(running)
      },
      end(dragged) {
        releaseScrub = null
        scrubbing.value = false
        if (dragged) finishCommit()
        else startEdit()
      },
      cancel() {
        releaseScrub = null
        scrubbing.value = false
        revert()
        endMutation(false)
      },
    })
  }

  // The mutation belongs to the enclosing bindable value; unmounting the field only lets go of the pointer.
  onBeforeUnmount(() => {
    releaseScrub?.()
    if (scrubbing.value) document.body.style.cursor = ''
  })

  const state = computed(() => ({
    editing: editing.value,
    scrubbing: scrubbing.value,
    mixed: mixed.value,
    disabled: props.disabled,
    bound: bound.value,
  }))

  function spinAttrs() {
    return {
      role: 'spinbutton',
      'aria-valuenow': mixed.value ? undefined : numericValue.value,
      'aria-valuemin': Number.isFinite(props.min) ? props.min : undefined,
      'aria-valuemax': Number.isFinite(props.max) ? props.max : undefined,
      'aria-disabled': props.disabled ? 'true' : undefined,
      'aria-label': props.ariaLabel,
    }
  }

  return {
    props,
    editing,
    scrubbing,
    draft,
    invalidReason,
    mixed,
    numericValue,
    displayValue,
    bound,
    state,
    spinAttrs,
    registerInput: (element: HTMLInputElement | null) => void (input = element),
    actions: {
      startScrub,
      startEdit,
      cancelEdit,
      commitEdit,
      setDraft,
      input(event: Event) {
        const element = event.target as HTMLInputElement
        setDraft(element.value)
        // A refused change leaves the old text in place.
        if (element.value !== draft.value) element.value = draft.value
      },
      keydown,
    },
  }
}

export type NumberField = ReturnType<typeof useNumberField>
