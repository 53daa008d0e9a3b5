import { createRouter, createWebHistory, type RouteRecordRaw } from 'vue-router'
import DocumentView from './DocumentView.vue'

// The document view stands where the workspace view goes.
const workspaceView = DocumentView

export const routes: RouteRecordRaw[] = [
  { path: '/', component: workspaceView },
  { path: '/storage', redirect: '/' },
  { path: '/demo', component: workspaceView, meta: { demo: true } },
  { path: '/share/:roomId', component: workspaceView },
]

export function createAppRouter() {
  return createRouter({ history: createWebHistory(), routes })
}
